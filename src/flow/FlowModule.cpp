/*
 * Makes the flow's components and assets known to the type registry by name, then queues the game
 * manager's start-up function.
 */
#include "flow/FlowModule.h"

#include "flow/BootSceneLoader.h"
#include "flow/CurrencyDataManager.h"
#include "core/gameevent/GameEventModule.h"
#include "flow/GameManager.h"
#include "flow/LevelDataManager.h"
#include "flow/LevelStartTrigger.h"
#include "flow/MarlowenManager.h"
#include "platform/app/StartupHooks.h"
#include "platform/content/TypeRegistry.h"

namespace Game::Scripts {

void RegisterFlowModule() {
  using Engine::TypeRegistry;
  com::brenhal::toolset::gameevent::RegisterModule();
  // The strings are separate from the C++ names, so renaming a class leaves its registered name as
  // it was.
  TypeRegistry::RegisterComponent<GameManager>("GameManager");
  TypeRegistry::RegisterComponent<CurrencyDataManager>("CurrencyDataManager");
  TypeRegistry::RegisterComponent<BootSceneLoader>("BootSceneLoader");
  TypeRegistry::RegisterComponent<MarlowenManager>("MarlowenManager");
  TypeRegistry::RegisterComponent<LevelStartTrigger>("LevelStartTrigger");
  TypeRegistry::RegisterAsset<GameDataManager>("GameDataManager");
  TypeRegistry::RegisterAsset<GameLevelData>("GameLevelData");

  // OnGameStart instantiates a template and looks for a GameManager component on it, so the types
  // above have to be registered before the hook runs.
  Engine::StartupHooks::Add(GameManager::kStartupOrder, "GameManager", &GameManager::OnGameStart);
}

}  // namespace Game::Scripts
