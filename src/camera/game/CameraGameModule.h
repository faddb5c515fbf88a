#pragma once
// Registers the game's camera components with the type registry. Call once before the
// runtime boots, after Project::Camera::RegisterModule; calling again is harmless.
namespace Game::Scripts {

void RegisterCameraGameModule();

}  // namespace Game::Scripts
