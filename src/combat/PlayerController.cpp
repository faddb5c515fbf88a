/*
 * Publishes the player's component through the static Instance and fills in the combat and
 * movement references from the same object when content left them empty. The AIController, health
 * and ragdoll references get no such lookup here, so callers must be ready for null from their
 * getters.
 */
#include "combat/PlayerController.h"

#include "combat/PlayerCombatController.h"
#include "combat/PlayerMovementController.h"
#include "combat/ragdoll/RagdollComponent.h"
#include "combat/stat/HealthStatComponent.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"

namespace Game::Scripts {

PlayerCombatController* PlayerController::PlayerCombatControllerReference() const {
  return _playerCombatController.get();
}

void PlayerController::Awake() {
  Instance = this;
  if (!_playerCombatController) _playerCombatController = GetComponent<PlayerCombatController>();
  if (!_playerMovementController) _playerMovementController = GetComponent<PlayerMovementController>();
  if (!_playerCombatController)
    Engine::Log::Warning(name() + " : PlayerController has no PlayerCombatController on its object; casts are kept on the board");
}

void PlayerController::OnEnable() { Instance = this; }

void PlayerController::OnDestroy() {
  // A newer controller may have taken over Instance already; this one then leaves it alone and
  // clears the handle only when it is its own or already empty.
  if (Instance.get() == this || !Instance) Instance.reset();
}

}  // namespace Game::Scripts
