/*
 * Plays the player's queued merge items one after another as combos, and handles hits in both
 * directions. EnqueuAction starts the ActionExecution coroutine when none runs; it takes items off
 * the queue, waits for OnComboEnded after each and finishes once the queue is empty. OnHit damages
 * an enemy, shakes the camera and throws the body on a killing hit, while OnGotHit flashes the
 * screen and may start a reaction. Both paths share _playerCombatState, where Fighting wins: a hit
 * taken during a combo starts no reaction. Health and movement are listened to from the level's
 * start to its end.
 */
#include "combat/PlayerCombatController.h"

#include <algorithm>
#include <cmath>

#include "camera/VirtualCameraContainer.h"
#include "combat/AI.h"
#include "combat/AIController.h"
#include "combat/AutoCombatController.h"
#include "combat/PlayerController.h"
#include "combat/animation/AnimationComponent.h"
#include "combat/hit/AnimatedCombatController.h"
#include "combat/hit/CombatHitPoint.h"
#include "combat/hit/CombatHitRecievedPoint.h"
#include "combat/stat/HealthStatComponent.h"
#include "flow/GameManager.h"
#include "merge/MergeBoard.h"
#include "merge/game/ActionMergeItemAsset.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/object/Transform.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "ui/game/AnimatedHealthBar.h"
#include "ui/game/ImageFlash.h"
#include "ui/game/UIManager.h"

namespace Game::Scripts {

namespace {

// Does not limit s, so callers clamp it first where it may leave 0 to 1.
float Lerp(float a, float b, float s) { return a + (b - a) * s; }
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// A null item, or one that is no ActionMergeItemAsset, gives false, so callers may pass the
// current item unchecked.
bool HidesBoardOnCasting(const GameFramework::Merge::MergableItemAsset* item) {
  auto* action = dynamic_cast<const ActionMergeItemAsset*>(item);
  return action && action->IsHideMergeboardOnCasting();
}

}  // namespace

// Points from the contact to the body part, with the upward share held between 0.5 and 1 so that
// the body is lifted even by a downward blow. The vector is not normalized again: (0, -1, 0)
// becomes (0, 0.5, 0), and with force 100 and factor 2 the result is (0, 100, 0).
Engine::Vector3 PlayerCombatController::KillingBlowForce(Engine::Vector3 contactPoint, Engine::Vector3 bodyPart, float force, float factor) {
  Engine::Vector3 d = bodyPart - contactPoint;
  const float length = d.magnitude();
  // Points that almost coincide have no usable direction. The zero vector avoids dividing by zero,
  // and the clamp below turns it into a purely upward push.
  d = length < 0.00001f ? Engine::Vector3{} : d / length;
  return Engine::Vector3{d.x, std::clamp(d.y, 0.5f, 1.0f), d.z} * (force * factor);
}

void PlayerCombatController::EnqueuAction(MergableItemAsset* mergableItemAsset) {
  if (!mergableItemAsset) {
    Engine::Log::Warning("EnqueuAction : no item was given; nothing is queued");
    return;
  }
  _queueForExecutingAction.emplace_back(mergableItemAsset);
  Engine::Log::Info("EnqueuAction : " + mergableItemAsset->Name());
  OnActionEnqueuedEvent.Invoke(mergableItemAsset);
  // One coroutine serves the whole queue. An item added while it runs waits for the current combo;
  // a second coroutine would play its move at the same time.
  if (!_isActionExecutionRunning) {
    // Set before the start: if the routine ran to its end inside StartRoutine, setting the flag
    // afterwards would leave it true and no later item would be played.
    _isActionExecutionRunning = true;
    StartRoutine(ActionExecution());
  }
}

void PlayerCombatController::SetHitReactionAnimation(AnimationComponent* animationComponent) {
  _currentHitAnimation = animationComponent;
}

void PlayerCombatController::SetDetactionStatusOfCombatHitPoint(bool value) {
  for (auto& hitPoint : _listOfCombatHit)
    if (CombatHitPoint* p = hitPoint.get()) p->SetDetectionStatus(value);
}

bool PlayerCombatController::IsStanding() const {
  return _playerMovementStatus == PlayerMovementController::PlayerMovementStatus::Idle;
}

void PlayerCombatController::ShowHealthBar() {
  if (AnimatedHealthBar* bar = _animatedHealthBar.get()) bar->AppearHealthBar();
}

void PlayerCombatController::HideHealthBar() {
  if (AnimatedHealthBar* bar = _animatedHealthBar.get()) bar->DisapparHealthBar();
}

// Stores and announces every state, but starts an animation only while the player stands.
// Listeners are told last, when the animation has already been started.
void PlayerCombatController::ChangeCombatState(PlayerCombatState state) {
  _playerCombatState = state;
  if (state == PlayerCombatState::TakingHit && IsStanding()) {
    AnimationComponent* wanted = _currentHitAnimation.get();
    for (auto& candidate : _onHitAnimations) {
      AnimationComponent* reaction = candidate.get();
      // The wanted component comes from the striker, so the player's own reaction is found by its
      // clip. The first match plays and ends the search.
      if (!reaction || !wanted || reaction->CurrentAnimationClip() != wanted->CurrentAnimationClip()) continue;
      Engine::Ref<PlayerCombatController> self = this;
      reaction->StartAnimation({}, [self] {
        PlayerCombatController* c = self.get();
        // A combo may have begun while the reaction played. Going to Idle then would start the
        // stance in the middle of the move.
        if (c && c->_playerCombatState != PlayerCombatState::Fighting) c->ChangeCombatState(PlayerCombatState::Idle);
      });
      break;
    }
  } else if (state == PlayerCombatState::Idle && IsStanding()) {
    if (AnimationComponent* stance = _fightingIdleAnimation.get()) stance->StartAnimation();
  }
  OnPlayerCombatStateChangedEvent.Invoke(state);
}

Engine::Routine PlayerCombatController::ActionExecution() {
  _isComboEnded = false;
  _currentMergableItemAsset.reset();
  // Neutral values, so that progress reported before a move supplies its own leaves the time scale
  // at 1 * 1 = 1.
  _timeScaleMultiplier = 1;
  _timeScaleCurve = Engine::AnimationCurve::Constant(0, 1, 1);
  // Held separately so that the listener is removed from the controller it was added to, even if
  // _combatController changes during the run.
  Engine::Ref<AnimatedCombatController> listened = _combatController;
  if (AnimatedCombatController* combat = listened.get()) {
    _progressionToken = combat->OnPassingComboProgressionEvent.AddListener([this](float v) { OnComboProgression(v); });
    _listensToProgression = true;
  }
  while (true) {
    // A value left true by the previous combo would skip the wait below and start the next move
    // over this one.
    _isComboEnded = false;
    _currentMergableItemAsset = _queueForExecutingAction.empty() ? nullptr : _queueForExecutingAction.front();
    if (!_queueForExecutingAction.empty()) _queueForExecutingAction.pop_front();
    MergableItemAsset* item = _currentMergableItemAsset.get();
    if (item) {
      if (HidesBoardOnCasting(item)) {
        if (auto* board = GameFramework::Merge::MergeBoard::Instance()) board->HideMergeBoard(false);
        HideHealthBar();
      }
      ChangeCombatState(PlayerCombatState::Fighting);
      AnimatedCombatController* combat = _combatController.get();
      AnimationComponent* move = combat ? combat->GetAnimatedComponent(item) : nullptr;
      // A move the controller does not know would never report its end: the queue would stop
      // for good. Its combo ends at once instead.
      if (!move || !combat->ExecuteCombo(item, [](float) {}, [this] { OnComboEnded(); })) {
        Engine::Log::Error(name() + " : the combat controller has no move for the item '" + item->Name() +
                           "'; its combo is skipped");
        OnComboEnded();
      } else {
        _timeScaleMultiplier = move->TimeScaleMultiplier();
        _timeScaleCurve = move->TimeScaleCurve();
      }
      // A skipped move, or one that ended inside ExecuteCombo, has already set the flag and needs
      // no wait.
      if (!_isComboEnded) co_await Engine::Until{[this] { return _isComboEnded; }};
    }
    // Checked after the wait, so items added during the combo continue this run. The last item
    // stays in _currentMergableItemAsset after the break, where the delayed call of OnComboEnded
    // still finds it.
    if (_queueForExecutingAction.empty() || !_currentMergableItemAsset) break;
  }
  if (AnimatedCombatController* combat = listened.get(); combat && _listensToProgression)
    combat->OnPassingComboProgressionEvent.RemoveListener(_progressionToken);
  _listensToProgression = false;
  // Nothing suspends between the queue check and this line, so an item enqueued afterwards finds
  // the flag false and starts a new run.
  _isActionExecutionRunning = false;
}

void PlayerCombatController::OnComboProgression(float value) {
  // Slows or speeds the whole game along the combo: a multiplier of 0.5 and a curve value of 0.8
  // give a time scale of 0.4.
  Engine::Time::set_timeScale(_timeScaleMultiplier * _timeScaleCurve.Evaluate(value));
}

void PlayerCombatController::OnComboEnded() {
  _isComboEnded = true;
  if (HidesBoardOnCasting(_currentMergableItemAsset.get())) ShowHealthBar();
  Engine::Tweens::DelayedCall(0.1f, [self = Engine::Ref<PlayerCombatController>(this)] {
    PlayerCombatController* c = self.get();
    if (!c) return;
    GameManager* gm = GameManager::Instance.get();
    // The level may have ended, or the player begun to move, during the 0.1 seconds of delay, so
    // both are checked when the call runs.
    if (!gm || !gm->IsPlayingTheLevel() || !c->IsStanding()) return;
    if (!HidesBoardOnCasting(c->_currentMergableItemAsset.get())) return;
    if (auto* board = GameFramework::Merge::MergeBoard::Instance()) board->ShowMergeBoard();
  }).SetTarget(this);
  ChangeCombatState(PlayerCombatState::Idle);
}

void PlayerCombatController::OnHit(Engine::Vector3 contactPoint, CombatHitRecievedPoint* combatHitRecievedPoint,
                                   AnimationComponent* hitAnimation, float damageMultiplier) {
  if (!combatHitRecievedPoint) return;
  Project::Stat::HealthStatComponent* health = combatHitRecievedPoint->HealthStatComponentReference();
  if (!health) return;
  const float damage = _baseDamage * damageMultiplier;
  // Worked out before the damage is applied. With 8 health and 10 damage the clamp turns -2 into
  // exactly 0, which is why the comparison with 0 below can be exact.
  const float predicted = std::clamp(health->CurrentStatValue() - damage, 0.0f, health->CurrentMaxStatValue());
  PlayerController* player = PlayerController::Instance.get();
  AIController* enemies = player ? player->AIControllerReference() : nullptr;
  // Looked up while the target still lives: once it is dead, GetActiveEnemyAI moves on and the
  // reaction would go to the next enemy. With no active enemy the strike deals no damage.
  AI* enemy = enemies ? enemies->GetActiveEnemyAI() : nullptr;
  if (!enemy) return;
  if (AutoCombatController* enemyCombat = enemy->AutoCombatController())
    enemyCombat->SetHitReactionAnimation(hitAnimation);
  // Follows the naming of the reaction, because the drop in health raises the event in which the
  // enemy looks that reaction up.
  health->AddStatValue(-damage);

  MergableItemAsset* item = _currentMergableItemAsset.get();
  // Level 9 gives 1, level 3 about 0.33, and a missing item 0.
  const float k = item ? static_cast<float>(item->ItemLevel()) / 9.0f : 0.0f;
  // Blends between a weakened shake and the full one: an intensity of 2 with a minimum share of
  // 0.25 gives 0.5 at blend 0 and 2 at blend 1.
  const float blend = Clamp01(_screenShakeIntensityCurve.Evaluate(k));
  if (auto* cameras = Project::Camera::VirtualCameraContainer::Instance.get())
    cameras->ScreenShake(Lerp(_screenShakeIntensityOnHitting * _minScreenShakeIntensity, _screenShakeIntensityOnHitting, blend),
                         Lerp(_screenShakeDurationOnHitting * _minScreenShakeDuration, _screenShakeDurationOnHitting, blend));

  if (predicted != 0.0f) return;
  // Runs from 1 at level 0 to 5 at level 9; higher levels stay at 5 through the clamp.
  const float factor = 1.0f + 4.0f * Clamp01(k);
  Engine::Ref<CombatHitRecievedPoint> target = combatHitRecievedPoint;
  const float force = _deathBlowForce;
  const Engine::ForceMode mode = _deathBlowForceMode;
  // The received point may be gone when the call runs, so it is held by reference and checked. Its
  // position is read then, while the contact point stays that of the strike.
  Engine::Tweens::DelayedCall(Engine::Time::deltaTime(), [target, contactPoint, force, factor, mode] {
    CombatHitRecievedPoint* point = target.get();
    if (!point) return;
    point->ExecuteDeathBlow(KillingBlowForce(contactPoint, point->transform()->position(), force, factor), mode);
  });
}

void PlayerCombatController::OnGotHit(float current, float newValue) {
  Project::Stat::HealthStatComponent* health = _listenedHealth.get();
  const float max = health ? health->CurrentMaxStatValue() : 0.0f;
  // The fractions below divide by the maximum, so without a positive one the flash is left out;
  // the reaction further down does not depend on it.
  if (max > 0.0f) {
    // d is the share of the maximum lost by this hit, t the share missing after it. A drop from 60
    // to 40 out of 100 gives d = 0.2 and t = 0.6, so d raises the lower end of the flash and t
    // moves it towards the full values.
    const float d = (current - newValue) / max;
    const float t = 1.0f - newValue / max;
    UIManager* ui = UIManager::Instance.get();
    if (ImageFlash* flash = ui ? ui->ImageFlashReference() : nullptr)
      flash->Flash(&_flashAlphaChannelCurve,
                   Lerp(d + _flashIntensity * _minFlashIntensity, _flashIntensity, Clamp01(_flashIntensityCurve.Evaluate(t))),
                   Lerp(d + _flashDuration * _minFlashDuration, _flashDuration, Clamp01(t)));
  }
  // A killing hit starts no reaction, and neither does one during a combo, where the reaction
  // would interrupt the move.
  if (newValue > 0.0f && _playerCombatState != PlayerCombatState::Fighting) ChangeCombatState(PlayerCombatState::TakingHit);
}

void PlayerCombatController::OnDied() {
  // The manager set on this component goes first; the shared instance is the fallback.
  GameManager* gm = _gameManager.get() ? _gameManager.get() : GameManager::Instance.get();
  if (gm && gm->OnLevelFailedEvent()) gm->OnLevelFailedEvent()->Raise();
}

void PlayerCombatController::OnLevelStarted() {
  GameBehaviour::OnLevelStarted();
  // Clears what an earlier start left behind: old subscriptions would handle each hit twice, and
  // old items would be played in the new level.
  StopListening();
  _queueForExecutingAction.clear();
  for (auto& hitPoint : _listOfCombatHit)
    if (CombatHitPoint* p = hitPoint.get()) p->ChangeFilteredTag(_enemyTag);
  if (Project::Stat::HealthStatComponent* health = _healthStatComponent.get()) {
    _listenedHealth = health;
    _decreasedToken = health->OnValueDecreased.Add([this](float current, float newValue) { OnGotHit(current, newValue); });
    _diedToken = health->OnDied.Add([this] { OnDied(); });
  } else {
    Engine::Log::Error(name() + " : PlayerCombatController has no _healthStatComponent; hits on the player are not felt");
  }
  PlayerController* player = PlayerController::Instance.get();
  if (PlayerMovementController* movement = player ? player->PlayerMovementControllerReference() : nullptr) {
    // IsStanding works from the status this event last delivered, so the subscription decides
    // whether stances and reactions may play.
    _listenedMovement = movement;
    _movementToken = movement->OnPlayerMovementStateChangedEvent.AddListener(
        [this](PlayerMovementController::PlayerMovementStatus status) { _playerMovementStatus = status; });
  }
  ShowHealthBar();
}

void PlayerCombatController::OnLevelComplete() {
  GameBehaviour::OnLevelComplete();
  StopListening();
  HideHealthBar();
}

void PlayerCombatController::OnLevelFailed() {
  GameBehaviour::OnLevelFailed();
  StopListening();
  HideHealthBar();
}

void PlayerCombatController::OnDestroy() {
  StopListening();
  // A combo cut off by the scene's end would leave its slow motion on the next scene.
  if (_isActionExecutionRunning) Engine::Time::set_timeScale(1);
  // The listener captures this object. Destruction during a combo can keep the coroutine from
  // reaching its own removal, so it is done here too.
  if (AnimatedCombatController* combat = _combatController.get(); combat && _listensToProgression)
    combat->OnPassingComboProgressionEvent.RemoveListener(_progressionToken);
  _listensToProgression = false;
  GameBehaviour::OnDestroy();
}

void PlayerCombatController::StopListening() {
  // Removes from the objects that were subscribed to, not from the configured fields, which may
  // have changed since. Resetting both references lets a second call do nothing.
  if (Project::Stat::HealthStatComponent* health = _listenedHealth.get()) {
    health->OnValueDecreased.Remove(_decreasedToken);
    health->OnDied.Remove(_diedToken);
  }
  _listenedHealth.reset();
  if (PlayerMovementController* movement = _listenedMovement.get())
    movement->OnPlayerMovementStateChangedEvent.RemoveListener(_movementToken);
  _listenedMovement.reset();
}

}  // namespace Game::Scripts
