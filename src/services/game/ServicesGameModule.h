#pragma once
// The toolkit demo's glue components (Game::Scripts), registered with the type registry.
// Call once before the runtime boots; calling again is harmless.
namespace Game::Scripts {

void RegisterServicesGameModule();

}  // namespace Game::Scripts
