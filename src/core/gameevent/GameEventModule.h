#pragma once
// The game-event framework's entry point: registers GameEvent and its responders with the
// type registry. Call once before the runtime boots; calling again is harmless.
namespace com::brenhal::toolset::gameevent {

void RegisterModule();

}  // namespace com::brenhal::toolset::gameevent
