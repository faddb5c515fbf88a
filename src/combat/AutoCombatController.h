#pragma once
// An enemy's fighting loop. Once the player has arrived it waits a random interval, plays
// one of its moves at random through its AnimatedCombatController, and rolls a new
// interval; the timer only fires while the enemy is Idle. The player's strikes make it play
// the requested hit reaction; its own strikes damage the player and, on the killing hit,
// throw the player's ragdoll.
#include <vector>

#include "combat/hit/IHitReactionAnimationComponent.h"
#include "core/variables/RangeReference.h"
#include "core/variables/TagReference.h"
#include "flow/GameBehaviour.h"
#include "merge/MergableItemAsset.h"
#include "platform/event/Event.h"
#include "platform/math/Vector.h"
#include "platform/physics/ForceMode.h"
#include "platform/routine/Routine.h"

namespace Project::Stat {
class HealthStatComponent;
}

namespace Game::Scripts {

class AnimatedCombatController;
class AnimationComponent;
class CombatHitPoint;
class CombatHitRecievedPoint;

class AutoCombatController : public GameBehaviour, public IHitReactionAnimationComponent {
 public:
  using MergableItemAsset = GameFramework::Merge::MergableItemAsset;

  // The enemy's own combat state.
  enum class PlayerCombatState { Idle = 0, TakingHit = 1, Fighting = 2 };

  // The player has arrived: listen to this enemy's health, aim its hit points at the
  // player and start the fighting loop.
  void StartCombat();
  // Stop listening; the loop ends at its next step.
  void StopCombat();
  void SetHitReactionAnimation(AnimationComponent* animationComponent) override;
  // One of this enemy's strikes landed on the player (bound to its CombatMove::OnHitEvent).
  void OnHit(Engine::Vector3 contactPoint, CombatHitRecievedPoint* combatHitRecievedPoint,
             AnimationComponent* hitAnimation, float damageMultiplier);

  bool IsCombatControllerRunning() const { return _isCombatControllerRunning; }
  PlayerCombatState PlayerCombatStateReference() const { return _playerCombatState; }
  AnimationComponent* CurrentHitAnimation() const { return _currentHitAnimation.get(); }

  // ["External Reference"]
  Engine::Ref<AnimatedCombatController> _combatController;
  Engine::Ref<Project::Stat::HealthStatComponent> _healthStatComponent;
  std::vector<Engine::Ref<MergableItemAsset>> _listOfCombatAsset;
  // ["Animation"]
  Engine::Ref<AnimationComponent> _fightingIdleAnimation;
  std::vector<Engine::Ref<AnimationComponent>> _listOfOnHitAnimations;
  // ["Configuretion"]: seconds between attacks, a new random value at every read.
  com::brenhal::core::RangeReference _intervalBetweenTwoCombat;
  float _baseDamage = 10;
  float _damageMultiplier = 1;
  // ["Combat"]
  float _deathBlowForce = 100;
  Engine::ForceMode _deathBlowForceMode = Engine::ForceMode::Force;
  com::brenhal::core::TagReference _enemyTag;
  std::vector<Engine::Ref<CombatHitPoint>> _listOfCombatHit;

  float remainingInterval = 0;

  template <class D>
  static void Describe(D& d) {
    d.Field("_combatController", &AutoCombatController::_combatController);
    d.Field("_healthStatComponent", &AutoCombatController::_healthStatComponent);
    d.Field("_listOfCombatAsset", &AutoCombatController::_listOfCombatAsset);
    d.Field("_fightingIdleAnimation", &AutoCombatController::_fightingIdleAnimation);
    d.Field("_listOfOnHitAnimations", &AutoCombatController::_listOfOnHitAnimations);
    d.Field("_intervalBetweenTwoCombat", &AutoCombatController::_intervalBetweenTwoCombat);
    d.Field("_baseDamage", &AutoCombatController::_baseDamage);
    d.Field("_damageMultiplier", &AutoCombatController::_damageMultiplier);
    d.Field("_deathBlowForce", &AutoCombatController::_deathBlowForce);
    d.Field("_deathBlowForceMode", &AutoCombatController::_deathBlowForceMode);
    d.Field("_enemyTag", &AutoCombatController::_enemyTag);
    d.Field("_listOfCombatHit", &AutoCombatController::_listOfCombatHit);
    d.Method("StartCombat", &AutoCombatController::StartCombat);
    d.Method("StopCombat", &AutoCombatController::StopCombat);
    d.Method("OnHit", &AutoCombatController::OnHit);
    d.Method("SetHitReactionAnimation", &AutoCombatController::SetHitReactionAnimation);
  }

 protected:
  void OnLevelFailed() override;
  void OnDestroy() override;

 private:
  Engine::Routine FightingLoop();
  void OnHitTaken(float current, float newValue);
  void StopListening();
  void StartFightingIdle();

  bool _isCombatControllerRunning = false;
  PlayerCombatState _playerCombatState = PlayerCombatState::Idle;
  Engine::Ref<AnimationComponent> _currentHitAnimation;
  bool _isComboFinished = false;
  Engine::RoutineHandle _loop;
  Engine::Ref<Project::Stat::HealthStatComponent> _listenedHealth;
  Engine::EventToken _decreasedToken = 0;
  Engine::EventToken _diedToken = 0;
};

}  // namespace Game::Scripts
