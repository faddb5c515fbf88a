#pragma once
// The scene singleton that gives the rest of the game access to the player's controllers.
// For now it carries only the player's combat controller, found on its own object when not
// set in content; the health, movement, ragdoll and enemy references join it with the rest
// of the combat. Instance is the last one created (or enabled) and is forgotten when it is
// destroyed, so no scene sees the previous scene's player.
#include "platform/object/Component.h"

namespace Game::Scripts {

class PlayerCombatController;

class PlayerController : public Engine::Behaviour {
 public:
  static inline Engine::Ref<PlayerController> Instance;

  PlayerCombatController* PlayerCombatControllerReference() const;

  Engine::Ref<PlayerCombatController> _playerCombatController;

  template <class D>
  static void Describe(D& d) {
    d.Field("_playerCombatController", &PlayerController::_playerCombatController);
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
};

}  // namespace Game::Scripts
