/*
 * Drives two fill images and a root scale from one health's events. A level start fills both
 * images and subscribes; a level end or the bar's destruction unsubscribes. A hit runs through two
 * chained tweens, a delay and then a sweep, and the sweep looks up its image and the health again
 * at each step. Showing and hiding use tweens of their own, guarded by _isAppeard.
 */
#include "ui/game/AnimatedHealthBar.h"

#include <algorithm>

#include "combat/stat/HealthStatComponent.h"
#include "core/TweenUtility.h"
#include "platform/object/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace Game::Scripts {

using com::brenhal::core::TweenUtility;

void AnimatedHealthBar::OnLevelStarted() {
  GameBehaviour::OnLevelStarted();
  if (Engine::UI::Image* filler = _damageFiller.get()) filler->set_fillAmount(1);
  if (Engine::UI::Image* filler = _healFiller.get()) filler->set_fillAmount(1);
  if (Project::Stat::HealthStatComponent* health = _healthStatComponent.get()) health->UpdateUI();
  StartListening();
}

// StopListening ends only the subscriptions: a delay or sweep already under way still moves the
// damage image after the level's end.
void AnimatedHealthBar::OnLevelComplete() {
  GameBehaviour::OnLevelComplete();
  StopListening();
}

void AnimatedHealthBar::OnLevelFailed() {
  GameBehaviour::OnLevelFailed();
  StopListening();
}

void AnimatedHealthBar::OnDestroy() {
  // The handlers capture a bare this, so they must be off the health before the bar is gone.
  StopListening();
  GameBehaviour::OnDestroy();
}

void AnimatedHealthBar::StartListening() {
  Project::Stat::HealthStatComponent* health = _healthStatComponent.get();
  // A second level start without an end between them must not listen twice.
  if (!health || listenedHealth_.get() == health) return;
  // An older subscription here belongs to a different health. It has to go before the tokens are
  // overwritten, or its handlers could no longer be removed.
  StopListening();
  increasedToken_ = health->OnValueIncreased.Add([this](float current, float newValue) { OnHealed(current, newValue); });
  decreasedToken_ = health->OnValueDecreased.Add([this](float current, float newValue) { OnHit(current, newValue); });
  diedToken_ = health->OnDied.Add([this] { OnDied(); });
  listenedHealth_ = health;
}

// Works on listenedHealth_ and not on _healthStatComponent, which may have been pointed elsewhere
// since the tokens were taken. The reset makes a repeated call do nothing.
void AnimatedHealthBar::StopListening() {
  if (Project::Stat::HealthStatComponent* health = listenedHealth_.get()) {
    health->OnValueIncreased.Remove(increasedToken_);
    health->OnValueDecreased.Remove(decreasedToken_);
    health->OnDied.Remove(diedToken_);
  }
  listenedHealth_.reset();
}

void AnimatedHealthBar::AppearHealthBar() {
  if (_isAppeard) return;
  // Set before the tween starts and even without a root, so IsAppeard tells which state was asked
  // for last, not whether the scaling has finished.
  _isAppeard = true;
  TweenUtility::KillIfPlaying(_tweenForAppearingHealthBar, false);
  if (Engine::Transform* root = _rootOfHealthBar.get())
    _tweenForAppearingHealthBar = Engine::Tweens::Scale(root, {1, 1, 1}, kAppearDuration);
}

void AnimatedHealthBar::DisapparHealthBar() {
  if (!_isAppeard) return;
  _isAppeard = false;
  TweenUtility::KillIfPlaying(_tweenForDisappearingHealthBar, false);
  if (Engine::Transform* root = _rootOfHealthBar.get())
    _tweenForDisappearingHealthBar = Engine::Tweens::Scale(root, {0, 0, 0}, kAppearDuration);
}

void AnimatedHealthBar::OnHealed(float, float newValue) {
  Project::Stat::HealthStatComponent* health = _healthStatComponent.get();
  if (Engine::UI::Image* filler = _healFiller.get(); filler && health)
    filler->set_fillAmount(newValue / health->CurrentMaxStatValue());
}

void AnimatedHealthBar::OnHit(float current, float newValue) {
  Project::Stat::HealthStatComponent* health = _healthStatComponent.get();
  if (!health) return;
  // With a maximum of 100, a hit from 80 to 50 sets this image to 0.5 at once.
  if (Engine::UI::Image* filler = _healFiller.get()) filler->set_fillAmount(newValue / health->CurrentMaxStatValue());
  TweenUtility::KillIfPlaying(_tweenForDelayingDamageUpdate, false);
  _tweenForDelayingDamageUpdate = Engine::Tweens::DelayedCall(_delayOnUpdatingDamage, [this, current, newValue] {
                                    // A new hit cancels only the delay, so an older sweep may
                                    // still run when this delay ends; both would write the same
                                    // image.
                                    TweenUtility::KillIfPlaying(_tweenForUpdatingDamageBar, false);
                                    _tweenForUpdatingDamageBar =
                                        Engine::Tweens::To(0.0f, 1.0f, _durationForUpdatingDamgeBar, [this, current, newValue](float v) {
                                          Engine::UI::Image* filler = _damageFiller.get();
                                          Project::Stat::HealthStatComponent* stat = _healthStatComponent.get();
                                          if (!filler || !stat) return;
                                          // Halfway through a hit from 80 to 50, v = 0.5 gives 65,
                                          // a fill of 0.65 at a maximum of 100. The clamp keeps
                                          // the value between the two ends.
                                          const float shown = current + std::clamp(v, 0.0f, 1.0f) * (newValue - current);
                                          filler->set_fillAmount(shown / stat->CurrentMaxStatValue());
                                        }).SetTarget(this);
                                  }).SetTarget(this);
}

// Leaves _isAppeard as it was: on a bar that was shown, a later AppearHealthBar returns early and
// the root stays collapsed.
void AnimatedHealthBar::OnDied() {
  TweenUtility::KillIfPlaying(_tweenForDisappearingHealthBar, false);
  if (Engine::Transform* root = _rootOfHealthBar.get())
    _tweenForDisappearingHealthBar = Engine::Tweens::Scale(root, {0, 0, 0}, kDiedDisappearDuration);
}

}  // namespace Game::Scripts
