#include "evolution/runner/EvolutionRunnerModule.h"

#include "evolution/runner/EvolutionManager.h"
#include "evolution/runner/EvolutionRunnerGlobalSettings.h"
#include "platform/app/StartupHooks.h"
#include "platform/content/TypeRegistry.h"

namespace GameFramework::EvolutionRunner {

void RegisterModule() {
  using Engine::TypeRegistry;
  TypeRegistry::RegisterAsset<EvolutionRunnerGlobalSettings>("EvolutionRunnerGlobalSettings");
  TypeRegistry::RegisterComponent<EvolutionManager>("EvolutionManager");
  Engine::StartupHooks::Add(EvolutionManager::kStartupOrder, "EvolutionManager", &EvolutionManager::OnGameStart);
}

}  // namespace GameFramework::EvolutionRunner
