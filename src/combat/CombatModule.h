#pragma once
namespace Game::Scripts {
// Registers the fighters and their combat with the type registry.
void RegisterCombatModule();
}  // namespace Game::Scripts
