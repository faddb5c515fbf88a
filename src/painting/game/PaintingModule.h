#pragma once
// Registers the game's painting components (Game::Painting) with the type registry.
namespace Game::Painting {

void RegisterModule();

}  // namespace Game::Painting
