#pragma once
// The touch-input module's entry point: registers its component types with the type
// registry ("InputSystem", "UserTouchInput", "GlobalTouchController"). Its singletons forget
// themselves at the end of a run, so it needs no shutdown hook.
// Call once before the runtime boots; calling again is harmless.
namespace Project::Input {

void RegisterInputModule();

}  // namespace Project::Input
