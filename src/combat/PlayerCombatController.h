#pragma once
// The player's fighting brain. Casts from the merge board are queued first in, first out
// and played one after the other as combos of the player's AnimatedCombatController, game
// time following each combo's time-scale curve. The player's strikes lower the active
// enemy's health, shake the camera harder for higher-level items and throw the enemy's
// ragdoll on the killing blow; strikes taken flash the screen and play a hit reaction; the
// player's death fails the level (the only place a level fails). The combat state is
// published for the movement controller, which waits for Idle before running on.
#include <deque>
#include <functional>
#include <vector>

#include "combat/PlayerMovementController.h"
#include "combat/hit/IHitReactionAnimationComponent.h"
#include "core/variables/TagReference.h"
#include "flow/GameBehaviour.h"
#include "merge/MergableItemAsset.h"
#include "platform/content/CallList.h"
#include "platform/event/Event.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Vector.h"
#include "platform/physics/ForceMode.h"
#include "platform/routine/Routine.h"

namespace Project::Stat {
class HealthStatComponent;
}

namespace Game::Scripts {

class AnimatedCombatController;
class AnimatedHealthBar;
class AnimationComponent;
class CombatHitPoint;
class CombatHitRecievedPoint;

class PlayerCombatController : public GameBehaviour, public IHitReactionAnimationComponent {
 public:
  using MergableItemAsset = GameFramework::Merge::MergableItemAsset;

  enum class PlayerCombatState { Idle = 0, TakingHit = 1, Fighting = 2 };

  // Queues the cast item (logged "EnqueuAction : <item name>") and starts the action routine
  // unless it runs; the first cast's combo starts within this call. None is refused with a
  // warning.
  void EnqueuAction(MergableItemAsset* mergableItemAsset);
  // One of the player's strikes landed on an enemy's body part (bound to the player's
  // CombatMove::OnHitEvent in content).
  void OnHit(Engine::Vector3 contactPoint, CombatHitRecievedPoint* combatHitRecievedPoint,
             AnimationComponent* hitAnimation, float damageMultiplier);
  void SetHitReactionAnimation(AnimationComponent* animationComponent) override;
  void SetDetactionStatusOfCombatHitPoint(bool value);
  // The push of a killing blow (the enemies' too): the unit vector from the contact to the
  // body part (zero when they meet), its rise held in [0.5, 1] so the body leaves the floor,
  // times force and factor.
  static Engine::Vector3 KillingBlowForce(Engine::Vector3 contactPoint, Engine::Vector3 bodyPart, float force,
                                          float factor);

  PlayerCombatState PlayerCombatStateReference() const { return _playerCombatState; }
  bool IsActionExecutionRunning() const { return _isActionExecutionRunning; }
  MergableItemAsset* CurrentMergableItemAsset() const { return _currentMergableItemAsset.get(); }
  AnimationComponent* CurrentHitAnimation() const { return _currentHitAnimation.get(); }
  const std::deque<Engine::Ref<MergableItemAsset>>& QueueForExecutingAction() const {
    return _queueForExecutingAction;
  }

  // ["External Reference"]
  Engine::Ref<AnimatedCombatController> _combatController;
  Engine::Ref<AnimatedHealthBar> _animatedHealthBar;
  Engine::Ref<Project::Stat::HealthStatComponent> _healthStatComponent;
  Engine::Ref<AnimationComponent> _fightingIdleAnimation;
  std::vector<Engine::Ref<AnimationComponent>> _onHitAnimations;
  // ["ScreenShake"]: the low ends are fractions of the values at the highest item level.
  float _minScreenShakeDuration = 0.5f;
  float _screenShakeDurationOnHitting = 0.1f;
  float _minScreenShakeIntensity = 0.5f;
  float _screenShakeIntensityOnHitting = 1.0f;
  Engine::AnimationCurve _screenShakeIntensityCurve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  // ["RedFlash"]
  float _minFlashDuration = 0.5f;
  float _flashDuration = 0.1f;
  float _minFlashIntensity = 0.5f;
  float _flashIntensity = 0.1f;
  Engine::AnimationCurve _flashIntensityCurve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  Engine::AnimationCurve _flashAlphaChannelCurve{{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}};
  // ["Stat"]
  float _baseDamage = 5;
  // ["Combat"]
  float _deathBlowForce = 100;
  Engine::ForceMode _deathBlowForceMode = Engine::ForceMode::Force;
  com::brenhal::core::TagReference _enemyTag;
  std::vector<Engine::Ref<CombatHitPoint>> _listOfCombatHit;

  Engine::CallList<PlayerCombatState> OnPlayerCombatStateChangedEvent;
  // Raised for each cast that was queued (the game's cast sound listens).
  Engine::Event<MergableItemAsset*> OnActionEnqueuedEvent;

  template <class D>
  static void Describe(D& d) {
    d.Field("_combatController", &PlayerCombatController::_combatController);
    d.Field("_animatedHealthBar", &PlayerCombatController::_animatedHealthBar);
    d.Field("_healthStatComponent", &PlayerCombatController::_healthStatComponent);
    d.Field("_fightingIdleAnimation", &PlayerCombatController::_fightingIdleAnimation);
    d.Field("_onHitAnimations", &PlayerCombatController::_onHitAnimations);
    d.Field("_minScreenShakeDuration", &PlayerCombatController::_minScreenShakeDuration);
    d.Field("_screenShakeDurationOnHitting", &PlayerCombatController::_screenShakeDurationOnHitting);
    d.Field("_minScreenShakeIntensity", &PlayerCombatController::_minScreenShakeIntensity);
    d.Field("_screenShakeIntensityOnHitting", &PlayerCombatController::_screenShakeIntensityOnHitting);
    d.Field("_minFlashDuration", &PlayerCombatController::_minFlashDuration);
    d.Field("_flashDuration", &PlayerCombatController::_flashDuration);
    d.Field("_minFlashIntensity", &PlayerCombatController::_minFlashIntensity);
    d.Field("_flashIntensity", &PlayerCombatController::_flashIntensity);
    d.Field("_baseDamage", &PlayerCombatController::_baseDamage);
    d.Field("_deathBlowForce", &PlayerCombatController::_deathBlowForce);
    d.Field("_deathBlowForceMode", &PlayerCombatController::_deathBlowForceMode);
    d.Field("_enemyTag", &PlayerCombatController::_enemyTag);
    d.Field("_listOfCombatHit", &PlayerCombatController::_listOfCombatHit);
    d.Field("OnPlayerCombatStateChangedEvent", &PlayerCombatController::OnPlayerCombatStateChangedEvent);
    d.Method("OnHit", &PlayerCombatController::OnHit);
    d.Method("SetHitReactionAnimation", &PlayerCombatController::SetHitReactionAnimation);
    d.Method("SetDetactionStatusOfCombatHitPoint", &PlayerCombatController::SetDetactionStatusOfCombatHitPoint);
  }

 protected:
  void OnLevelStarted() override;
  void OnLevelComplete() override;
  void OnLevelFailed() override;
  void OnDestroy() override;

 private:
  void ChangeCombatState(PlayerCombatState state);
  Engine::Routine ActionExecution();
  void OnComboEnded();
  void OnComboProgression(float value);
  void OnGotHit(float current, float newValue);
  void OnDied();
  void StopListening();
  bool IsStanding() const;
  void ShowHealthBar();
  void HideHealthBar();

  PlayerCombatState _playerCombatState = PlayerCombatState::Idle;
  PlayerMovementController::PlayerMovementStatus _playerMovementStatus =
      PlayerMovementController::PlayerMovementStatus::Idle;
  bool _isActionExecutionRunning = false;
  Engine::Ref<MergableItemAsset> _currentMergableItemAsset;
  std::deque<Engine::Ref<MergableItemAsset>> _queueForExecutingAction;
  Engine::Ref<AnimationComponent> _currentHitAnimation;

  // The action routine's working values.
  bool _isComboEnded = false;
  float _timeScaleMultiplier = 1;
  Engine::AnimationCurve _timeScaleCurve = Engine::AnimationCurve::Constant(0, 1, 1);
  Engine::EventToken _progressionToken = 0;
  bool _listensToProgression = false;

  // What the level-start listeners are on, so they are withdrawn from the same objects.
  Engine::Ref<Project::Stat::HealthStatComponent> _listenedHealth;
  Engine::Ref<PlayerMovementController> _listenedMovement;
  Engine::EventToken _decreasedToken = 0;
  Engine::EventToken _diedToken = 0;
  Engine::EventToken _movementToken = 0;
};

}  // namespace Game::Scripts
