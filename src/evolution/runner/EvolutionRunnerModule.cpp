/*
 * Ties name strings to the runner's C++ types, data assets first and components after, then queues
 * the manager's start-up function. Nothing is created or loaded by this code itself. The strings
 * are what content refers to, so they must stay stable even if a class is renamed.
 */
#include "evolution/runner/EvolutionRunnerModule.h"

#include "evolution/runner/Collector.h"
#include "evolution/runner/CollectorGenerator.h"
#include "evolution/runner/EvolutionManager.h"
#include "evolution/runner/EvolutionMultiplierAreaController.h"
#include "evolution/runner/EvolutionPathChoiceController.h"
#include "evolution/runner/EvolutionPathChoiceGate.h"
#include "evolution/runner/EvolutionRunnerGlobalSettings.h"
#include "evolution/runner/EvolvingObject.h"
#include "evolution/runner/Gate.h"
#include "evolution/runner/GateGenerator.h"
#include "evolution/runner/Obstacle.h"
#include "evolution/runner/ObstacleGenerator.h"
#include "platform/app/StartupHooks.h"
#include "platform/content/TypeRegistry.h"

namespace GameFramework::EvolutionRunner {

void RegisterModule() {
  using Engine::TypeRegistry;
  // The template argument gives the C++ type and the string its name in content; the two are
  // separate, so a wrong string here still compiles.
  TypeRegistry::RegisterAsset<EvolutionRunnerGlobalSettings>("EvolutionRunnerGlobalSettings");
  TypeRegistry::RegisterAsset<CollectorParameter>("CollectorParameter");
  TypeRegistry::RegisterAsset<ObstacleParameter>("ObstacleParameter");
  TypeRegistry::RegisterAsset<GateParameter>("GateParameter");
  TypeRegistry::RegisterComponent<EvolutionManager>("EvolutionManager");
  TypeRegistry::RegisterComponent<EvolvingObject>("EvolvingObject");
  TypeRegistry::RegisterComponent<EvolutionMultiplierAreaController>("EvolutionMultiplierAreaController");
  TypeRegistry::RegisterComponent<EvolutionPathChoiceController>("EvolutionPathChoiceController");
  TypeRegistry::RegisterComponent<EvolutionPathChoiceGate>("EvolutionPathChoiceGate");
  TypeRegistry::RegisterComponent<GateGenerator>("GateGenerator");
  TypeRegistry::RegisterComponent<CollectorGenerator>("CollectorGenerator");
  TypeRegistry::RegisterComponent<ObstacleGenerator>("ObstacleGenerator");
  // Abstract: content names a game's concrete kinds, and may refer to any of them by these.
  TypeRegistry::RegisterComponent<InteractableObject>("InteractableObject");
  TypeRegistry::RegisterComponent<Gate>("Gate");
  TypeRegistry::RegisterComponent<Collector>("Collector");
  TypeRegistry::RegisterComponent<Obstacle>("Obstacle");
  // Only the address of OnGameStart is passed, so it runs when the hooks do, not during
  // registration. Taking the order from the manager keeps that number defined in one place.
  Engine::StartupHooks::Add(EvolutionManager::kStartupOrder, "EvolutionManager", &EvolutionManager::OnGameStart);
}

}  // namespace GameFramework::EvolutionRunner
