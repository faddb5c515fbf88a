#pragma once
namespace GameFramework::Merge {
// Registers the framework's types with the type registry.
void RegisterModule();
}  // namespace GameFramework::Merge
