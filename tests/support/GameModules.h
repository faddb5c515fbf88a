#pragma once
// Every module of the game registered with the type registry, through the program's own list,
// for tests that load the game's real content.
#include "GameModuleList.h"

namespace Engine::Testing {

inline void RegisterGameModules() { Game::RegisterGameModules(); }

}  // namespace Engine::Testing
