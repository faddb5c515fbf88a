#pragma once
// Registers the stat components with the type registry (called from the combat module).

namespace Project::Stat {

void RegisterStatModule();

}  // namespace Project::Stat
