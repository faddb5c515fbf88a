#pragma once
// The EvolutionRunner scene's game code (Game::Scripts): registers its component types.
// Call once before the runtime boots; calling again is harmless.
namespace Game::Scripts {

void RegisterEvolutionGameModule();

}  // namespace Game::Scripts
