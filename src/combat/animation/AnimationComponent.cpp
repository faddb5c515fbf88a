/*
 * Plays the current clip on the current animator through a per-frame routine. StartAnimation
 * stores the callbacks and starts Run, which steps a time-based progression and passes each value
 * to the animator's speed, the listeners and the timed events. SetAnimationSpeed, the pauses and
 * StopAnimation don't touch the routine directly: they change _animatorSpeed or a quit flag, which
 * Run reads at its next step.
 */
#include "combat/animation/AnimationComponent.h"

#include <algorithm>
#include <limits>

#include "camera/VirtualCameraContainer.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"

namespace Game::Scripts {

void AnimationComponent::AnimationCustomEvent::TryInvoke(float animationProgression) {
  if (_hasInvoked || animationProgression < _animationMarker) return;
  // Marked before anything is raised, so a listener that leads back here can't fire the event
  // twice.
  _hasInvoked = true;
  if (_screenShakeIntensity > 0 && _screenShakeDuration > 0)
    if (auto* container = Project::Camera::VirtualCameraContainer::Instance.get())
      container->ScreenShake(_screenShakeIntensity, _screenShakeDuration);
  _animationEvent.Invoke();
}

void AnimationComponent::Awake() {
  _currentAnimator = _defaultAnimator;
  _currentAnimationClip = _defaultAnimationClip;
}

void AnimationComponent::SetAnimator(Engine::Animator* animator) { _currentAnimator = animator; }

void AnimationComponent::SetAnimation(const Engine::AnimationClip* animationClip) {
  _currentAnimationClip = animationClip;
}

void AnimationComponent::SetAnimationSpeed(float value) {
  _animatorSpeed = value;
  if (Engine::Animator* animator = _currentAnimator.get()) animator->set_speed(value);
}

void AnimationComponent::StartAnimation(OnPassingInterpolatedValueCallback onPassingInterpolatedValue,
                                        OnAnimationCompleteCallback onAnimationComplete) {
  _onPassingInterpolatedValueCallback = std::move(onPassingInterpolatedValue);
  _onAnimationCompleteCallback = std::move(onAnimationComplete);
  if (!_currentAnimator.get() || !_currentAnimationClip) {
    Engine::Log::Warning("Animator & Animation is not assigned");
    return;
  }
  // A stop requested earlier must not end the new run at its first check.
  _isForceQuitInvoked = false;
  // A run lives on this object; on an inactive one it could never start nor report its end.
  if (!gameObject()->activeInHierarchy()) {
    Engine::Log::Error("AnimationComponent : '" + gameObject()->name() + "' is inactive; the animation cannot start");
    return;
  }
  StartRoutine(Run());
}

void AnimationComponent::StopAnimation() { _isForceQuitInvoked = true; }

void AnimationComponent::PauseAnimation() { PauseAnimation(std::numeric_limits<float>::infinity()); }

void AnimationComponent::PauseAnimation(float duration) {
  // The earlier pause's delayed call would otherwise set the speed to 1 in the middle of this
  // pause.
  _animatorPauseTween.Kill(false);
  // Going through _animatorSpeed makes the hold last: a run rewrites the animator's speed each
  // step, and its product with 0 stays 0.
  SetAnimationSpeed(0);
  _animatorPauseTween = Engine::Tweens::DelayedCall(duration, [this] { SetAnimationSpeed(1); }, true).SetTarget(this);
}

Engine::Routine AnimationComponent::Run() {
  // A delay of 0 starts at once, so that the first step comes in the caller's frame.
  if (_delay > 0) co_await Engine::Seconds{_delay};

  // Read after the delay and kept for the whole run, so SetAnimation during the wait still counts,
  // but later only affects the next run.
  const Engine::AnimationClip* clip = _currentAnimationClip;
  const float length = clip ? clip->length() : 0.0f;
  for (AnimationCustomEvent& customEvent : _animationCustomEvents) customEvent.ResetInvoke();
  if (Engine::Animator* animator = _currentAnimator.get(); animator && clip)
    animator->CrossFade(clip->name(), _normalizedTransitionTime, 0, 0);
  OnAnimationStartedEvent.Invoke();

  float elapsed = 0;
  // A length of 0 skips the loop, which also keeps the division valid; start and end are still
  // reported. With a 1 s clip and 0.4 s frames, t is 0, 0.4, 0.8, then elapsed 1.2 ends the run.
  while (!_isForceQuitInvoked && elapsed < length) {
    const float t = elapsed / length;
    interpolatedValue = t;
    // The curve is clamped before the multiplier: a curve value of 0 with multiplier 2 gives 0.2,
    // so the curve alone can't freeze the animator. The time scale below may reach 0.
    animationSpeedCurve = _animatorSpeedCurveMultiplier * std::clamp(_animatorSpeedCurve.Evaluate(t), 0.1f, 1.0f);
    timeScaleCurve = _timeScaleMultiplier * std::clamp(_timeScaleCurve.Evaluate(t), 0.0f, 1.0f);
    if (Engine::Animator* animator = _currentAnimator.get()) animator->set_speed(animationSpeedCurve * _animatorSpeed);
    OnPassingInterpolatedValueEvent.Invoke(t);
    // A copy: the callback may start this component again, which replaces the stored one.
    if (OnPassingInterpolatedValueCallback onStep = _onPassingInterpolatedValueCallback) onStep(t);
    // By index: an event's listeners may add events to the list.
    for (std::size_t i = 0; i < _animationCustomEvents.size(); ++i) _animationCustomEvents[i].TryInvoke(t);
    elapsed += Engine::Time::deltaTime();
    co_await Engine::NextFrame{};
  }

  if (OnAnimationCompleteCallback onComplete = _onAnimationCompleteCallback) onComplete();
  OnAnimationEndedEvent.Invoke();
}

}  // namespace Game::Scripts
