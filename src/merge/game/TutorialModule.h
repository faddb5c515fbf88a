#pragma once
namespace Game::Scripts {
// Registers the tutorial canvas and the input tracker with the type registry.
void RegisterTutorialModule();
}  // namespace Game::Scripts
