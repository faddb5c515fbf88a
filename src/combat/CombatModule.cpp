#include "combat/CombatModule.h"

#include "combat/PlayerCombatController.h"
#include "combat/PlayerController.h"
#include "combat/PlayerMovementController.h"
#include "combat/ragdoll/RagdollComponent.h"
#include "platform/content/TypeRegistry.h"

namespace Game::Scripts {

void RegisterCombatModule() {
  using Engine::TypeRegistry;
  TypeRegistry::RegisterComponent<PlayerController>("PlayerController");
  TypeRegistry::RegisterComponent<PlayerCombatController>("PlayerCombatController");
  TypeRegistry::RegisterComponent<PlayerMovementController>("PlayerMovementController");
  TypeRegistry::RegisterComponent<com::brenhal::toolset::ragdoll::RagdollComponent>("RagdollComponent");
}

}  // namespace Game::Scripts
