/*
 * Runs an enemy's attacks as a coroutine that counts down an interval, plays a randomly picked
 * move and waits for its end. _playerCombatState links this loop to the hits taken: a hit sets
 * TakingHit from outside the loop, and the end of the reaction animation restores Idle, which lets
 * attacks start again. The attacker names the reaction through SetHitReactionAnimation before it
 * lowers the health, because the drop leads to OnHitTaken. OnHit treats the player in the same
 * order.
 */
#include "combat/AutoCombatController.h"

#include <algorithm>

#include "combat/PlayerCombatController.h"
#include "combat/PlayerController.h"
#include "combat/animation/AnimationComponent.h"
#include "combat/hit/AnimatedCombatController.h"
#include "combat/hit/CombatHitPoint.h"
#include "combat/hit/CombatHitRecievedPoint.h"
#include "combat/stat/HealthStatComponent.h"
#include "platform/log/Log.h"
#include "platform/object/Transform.h"
#include "platform/random/Random.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"

namespace Game::Scripts {

void AutoCombatController::StartCombat() {
  StopListening();
  if (Project::Stat::HealthStatComponent* health = _healthStatComponent.get()) {
    _listenedHealth = health;
    _decreasedToken = health->OnValueDecreased.Add([this](float current, float newValue) { OnHitTaken(current, newValue); });
    _diedToken = health->OnDied.Add([] {});
  }
  for (auto& hitPoint : _listOfCombatHit)
    if (CombatHitPoint* p = hitPoint.get()) p->ChangeFilteredTag(_enemyTag);
  // The loop picks an index below the list's size, so it needs at least one move. The subscription
  // and tags set above stay in place, so an enemy without moves still reacts to hits.
  if (_listOfCombatAsset.empty()) {
    Engine::Log::Error(name() + " : AutoCombatController has no move in _listOfCombatAsset; this enemy does not attack");
    return;
  }
  _isCombatControllerRunning = true;
  // Ends the loop of an earlier start; two loops would share one timer and one state.
  StopRoutine(_loop);
  _loop = StartRoutine(FightingLoop());
}

void AutoCombatController::StopCombat() {
  StopListening();
  // The loop reads this flag at each pass and while it waits for a move to end, so it leaves by
  // itself and needs no StopRoutine here.
  _isCombatControllerRunning = false;
}

void AutoCombatController::StopListening() {
  if (Project::Stat::HealthStatComponent* health = _listenedHealth.get()) {
    health->OnValueDecreased.Remove(_decreasedToken);
    health->OnDied.Remove(_diedToken);
  }
  _listenedHealth.reset();
}

void AutoCombatController::SetHitReactionAnimation(AnimationComponent* animationComponent) {
  _currentHitAnimation = animationComponent;
}

void AutoCombatController::StartFightingIdle() {
  if (AnimationComponent* stance = _fightingIdleAnimation.get()) stance->StartAnimation();
}

Engine::Routine AutoCombatController::FightingLoop() {
  if (!_isCombatControllerRunning) co_return;
  remainingInterval = _intervalBetweenTwoCombat.Value();
  while (true) {
    while (_isCombatControllerRunning && remainingInterval <= 0) remainingInterval = _intervalBetweenTwoCombat.Value();
    if (!_isCombatControllerRunning) co_return;
    remainingInterval -= Engine::Time::deltaTime();
    // The timer also runs during a hit reaction. If it expires there, say from 0.01 by a frame of
    // 0.02 to -0.01, the attack is not kept pending: the next pass first rolls a new interval.
    if (remainingInterval > 0 || _playerCombatState != PlayerCombatState::Idle) {
      co_await Engine::NextFrame{};
      continue;
    }
    _playerCombatState = PlayerCombatState::Fighting;
    // The pick is used as an index without a check, so it relies on the upper bound being
    // exclusive.
    const int pick = Engine::Random::Range(0, static_cast<int>(_listOfCombatAsset.size()));
    MergableItemAsset* item = _listOfCombatAsset[static_cast<std::size_t>(pick)].get();
    // Cleared before the call, so that an end reported from inside ExecuteCombo is not
    // overwritten.
    _isComboFinished = false;
    AnimatedCombatController* combat = _combatController.get();
    // A move the controller does not know would never finish: the enemy would stop for good.
    if (!item || !combat || !combat->ExecuteCombo(item, [](float) {}, [this] { _isComboFinished = true; })) {
      Engine::Log::Error(name() + " : the combat controller has no move for the item '" +
                         (item ? item->Name() : std::string("none")) + "'; the attack is skipped");
      _isComboFinished = true;
    }
    // Stopping the fight also ends this wait, so the loop does not hang on a move that never
    // reports its end. It then passes through the lines below once and returns at the flag check.
    if (!_isComboFinished)
      co_await Engine::Until{[this] { return _isComboFinished || !_isCombatControllerRunning; }};
    remainingInterval = _intervalBetweenTwoCombat.Value();
    StartFightingIdle();
    _playerCombatState = PlayerCombatState::Idle;
  }
}

void AutoCombatController::OnHitTaken(float, float) {
  _playerCombatState = PlayerCombatState::TakingHit;
  AnimationComponent* wanted = _currentHitAnimation.get();
  if (!wanted) return;
  for (auto& candidate : _listOfOnHitAnimations) {
    AnimationComponent* reaction = candidate.get();
    // Compared by clip and not by component, since the wanted component is handed in by the
    // attacker while the list holds this enemy's own.
    if (!reaction || reaction->CurrentAnimationClip() != wanted->CurrentAnimationClip()) continue;
    Engine::Ref<AutoCombatController> self = this;
    reaction->StartAnimation({}, [self] {
      AutoCombatController* c = self.get();
      if (!c) return;
      // Starts a full new interval, so a hit pushes the next attack back.
      c->remainingInterval = c->_intervalBetweenTwoCombat.Value();
      c->StartFightingIdle();
      c->_playerCombatState = PlayerCombatState::Idle;
    });
    return;
  }
}

void AutoCombatController::OnHit(Engine::Vector3 contactPoint, CombatHitRecievedPoint* combatHitRecievedPoint,
                                 AnimationComponent* hitAnimation, float damageMultiplier) {
  Engine::Log::Info("Kicking Player");
  // The multipliers add to the base instead of scaling it: base 10 with multipliers 0.5 and 1
  // gives 10 + 10 * 0.5 * 1 = 15, and a move multiplier of 0 still deals 10.
  const float damage = _baseDamage + _baseDamage * damageMultiplier * _damageMultiplier;
  PlayerController* player = PlayerController::Instance.get();
  Project::Stat::HealthStatComponent* health = player ? player->PlayerHealthStatComponent() : nullptr;
  if (!health) return;
  // Taken before the damage, as the killing check below starts from it: 12 health and 15 damage
  // give max(-3, 0) = 0, a killing hit.
  const float current = health->CurrentStatValue();
  if (PlayerCombatController* combat = player->PlayerCombatControllerReference())
    combat->SetHitReactionAnimation(hitAnimation);
  health->AddStatValue(-damage);
  if (std::max(current - damage, 0.0f) != 0.0f || !combatHitRecievedPoint) return;
  Engine::Ref<CombatHitRecievedPoint> target = combatHitRecievedPoint;
  const float factor = Engine::Random::Range(1.0f, 10.0f);
  const float force = _deathBlowForce;
  const Engine::ForceMode mode = _deathBlowForceMode;
  // The delay is twice the health's animation duration. The contact point and force are fixed now,
  // but the body part's position is read when the call runs.
  Engine::Tweens::DelayedCall(2.0f * health->AnimationDuration(), [target, contactPoint, force, factor, mode] {
    CombatHitRecievedPoint* point = target.get();
    if (!point) return;
    point->ExecuteDeathBlow(
        PlayerCombatController::KillingBlowForce(contactPoint, point->transform()->position(), force, factor), mode);
  });
}

void AutoCombatController::OnLevelFailed() {
  GameBehaviour::OnLevelFailed();
  StopCombat();
}

void AutoCombatController::OnDestroy() {
  StopListening();
  GameBehaviour::OnDestroy();
}

}  // namespace Game::Scripts
