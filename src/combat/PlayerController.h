#pragma once
// The scene singleton that gives the rest of the game access to the player's controllers,
// health and ragdoll and to the enemies' AIController. References left empty in content
// are looked up on the player's own object. Instance is the last one created (or enabled)
// and is forgotten when it is destroyed, so no scene sees the previous scene's player.
#include "platform/object/Component.h"

namespace Project::Stat {
class HealthStatComponent;
}
namespace com::brenhal::toolset::ragdoll {
class RagdollComponent;
}

namespace Game::Scripts {

class AIController;
class PlayerCombatController;
class PlayerMovementController;

class PlayerController : public Engine::Behaviour {
 public:
  static inline Engine::Ref<PlayerController> Instance;

  AIController* AIControllerReference() const { return _AIController.get(); }
  Project::Stat::HealthStatComponent* PlayerHealthStatComponent() const { return _playerHealthStatComponent.get(); }
  PlayerCombatController* PlayerCombatControllerReference() const;
  PlayerMovementController* PlayerMovementControllerReference() const { return _playerMovementController.get(); }
  com::brenhal::toolset::ragdoll::RagdollComponent* PlayerRagdollComponent() const {
    return _playerRagdollComponent.get();
  }

  // ["External Reference"]
  Engine::Ref<AIController> _AIController;
  // ["Internal Reference"]
  Engine::Ref<Project::Stat::HealthStatComponent> _playerHealthStatComponent;
  Engine::Ref<PlayerCombatController> _playerCombatController;
  Engine::Ref<PlayerMovementController> _playerMovementController;
  Engine::Ref<com::brenhal::toolset::ragdoll::RagdollComponent> _playerRagdollComponent;

  template <class D>
  static void Describe(D& d) {
    d.Field("_AIController", &PlayerController::_AIController);
    d.Field("_playerHealthStatComponent", &PlayerController::_playerHealthStatComponent);
    d.Field("_playerCombatController", &PlayerController::_playerCombatController);
    d.Field("_playerMovementController", &PlayerController::_playerMovementController);
    d.Field("_playerRagdollComponent", &PlayerController::_playerRagdollComponent);
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
};

}  // namespace Game::Scripts
