#pragma once
namespace Game::Scripts {
// Registers the menus and the combat feedback with the type registry.
void RegisterUIGameModule();
}  // namespace Game::Scripts
