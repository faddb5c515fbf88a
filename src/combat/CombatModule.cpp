#include "combat/CombatModule.h"

#include "combat/PlayerCombatController.h"
#include "combat/PlayerController.h"
#include "combat/PlayerMovementController.h"
#include "combat/stat/StatModule.h"
#include "platform/content/TypeRegistry.h"

namespace Game::Scripts {

void RegisterCombatModule() {
  using Engine::TypeRegistry;
  TypeRegistry::RegisterComponent<PlayerController>("PlayerController");
  TypeRegistry::RegisterComponent<PlayerCombatController>("PlayerCombatController");
  TypeRegistry::RegisterComponent<PlayerMovementController>("PlayerMovementController");
  Project::Stat::RegisterStatModule();
}

}  // namespace Game::Scripts
