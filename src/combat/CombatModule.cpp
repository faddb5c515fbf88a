#include "combat/CombatModule.h"

#include "combat/PlayerCombatController.h"
#include "combat/PlayerController.h"
#include "platform/content/TypeRegistry.h"

namespace Game::Scripts {

void RegisterCombatModule() {
  using Engine::TypeRegistry;
  TypeRegistry::RegisterComponent<PlayerController>("PlayerController");
  TypeRegistry::RegisterComponent<PlayerCombatController>("PlayerCombatController");
}

}  // namespace Game::Scripts
