/*
 * Enters the scene's character, gate, collector, obstacle and level components in the type
 * registry under their class names.
 */
#include "evolution/game/EvolutionGameModule.h"

#include "evolution/game/RunnerCharacter.h"
#include "evolution/game/RunnerCollector.h"
#include "evolution/game/RunnerGate.h"
#include "evolution/game/RunnerLevel.h"
#include "evolution/game/RunnerObstacle.h"
#include "platform/content/TypeRegistry.h"

namespace Game::Scripts {

// This and RegisterEvolutionModule do not call each other, so a program that needs both sets of
// components calls both.
void RegisterEvolutionGameModule() {
  using Engine::TypeRegistry;
  TypeRegistry::RegisterComponent<RunnerCharacter>("RunnerCharacter");
  TypeRegistry::RegisterComponent<RunnerGate>("RunnerGate");
  TypeRegistry::RegisterComponent<RunnerCollector>("RunnerCollector");
  TypeRegistry::RegisterComponent<RunnerObstacle>("RunnerObstacle");
  TypeRegistry::RegisterComponent<RunnerLevel>("RunnerLevel");
}

}  // namespace Game::Scripts
