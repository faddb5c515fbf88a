#pragma once
// Plays one clip on one animator as a run: a routine that waits the delay, cross-fades the
// animator into the state named like the clip, then once a frame reports the progression
// (elapsed game time / clip length, always below 1), drives the animator's speed along the
// speed curve, computes the time-scale value its caller may apply, and fires the timed
// custom events (which can shake the live virtual camera). The end is reported by the
// completion callback, then OnAnimationEndedEvent. Runs belong to this component's object:
// deactivating or destroying it ends them without a report. The default animator and clip
// become the current ones when the component is created. Main thread only.
#include <functional>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/content/CallList.h"
#include "platform/math/AnimationCurve.h"
#include "platform/object/Component.h"
#include "platform/routine/Routine.h"
#include "platform/tween/Tween.h"

namespace Game::Scripts {

class AnimationComponent : public Engine::Behaviour {
 public:
  using OnPassingInterpolatedValueCallback = std::function<void(float)>;
  using OnAnimationCompleteCallback = std::function<void()>;

  // A timed event of the clip: fires once per run, at the first step whose progression
  // reaches the marker.
  struct AnimationCustomEvent {
    float _animationMarker = 0;
    float _screenShakeIntensity = 0;
    float _screenShakeDuration = 0;
    Engine::CallList<> _animationEvent;
    bool _hasInvoked = false;

    float AnimationMarker() const { return _animationMarker; }
    Engine::CallList<>& AnimationEvent() { return _animationEvent; }
    bool HasInvoked() const { return _hasInvoked; }

    // Fires when not fired yet in this run and animationProgression >= the marker: shakes
    // the live camera when both shake values are above 0, then raises the event.
    void TryInvoke(float animationProgression);
    void ResetInvoke() { _hasInvoked = false; }

    template <class D>
    static void Describe(D& d) {
      d.Field("_animationMarker", &AnimationCustomEvent::_animationMarker);
      d.Field("_screenShakeIntensity", &AnimationCustomEvent::_screenShakeIntensity);
      d.Field("_screenShakeDuration", &AnimationCustomEvent::_screenShakeDuration);
      d.Field("_animationEvent", &AnimationCustomEvent::_animationEvent);
    }
  };

  // Later runs use this animator / clip.
  void SetAnimator(Engine::Animator* animator);
  void SetAnimation(const Engine::AnimationClip* animationClip);
  // The base speed, applied to the animator at once; a running run multiplies it with the
  // speed curve from its next step on.
  void SetAnimationSpeed(float value);

  // Stores both callbacks (replacing earlier ones) and starts a run. Without an animator or
  // a clip it warns "Animator & Animation is not assigned" and starts nothing: the
  // completion callback is then never called; the same (with an error) on an inactive
  // object. A run already going keeps going beside the new one, and each calls the
  // callbacks stored last.
  void StartAnimation(OnPassingInterpolatedValueCallback onPassingInterpolatedValue = {},
                      OnAnimationCompleteCallback onAnimationComplete = {});
  // Every run in progress ends at its next step, reporting its end as usual.
  void StopAnimation();
  // Holds the animator (speed 0) until PauseAnimation's end; forever here.
  void PauseAnimation();
  // Holds the animator for `duration` seconds of real time, then sets the speed to 1. A
  // pause pending is replaced. The run's progression keeps counting game time meanwhile.
  void PauseAnimation(float duration);

  float TimeScaleMultiplier() const { return _timeScaleMultiplier; }
  const Engine::AnimationCurve& TimeScaleCurve() const { return _timeScaleCurve; }
  const Engine::AnimationClip* CurrentAnimationClip() const { return _currentAnimationClip; }
  Engine::Animator* CurrentAnimator() const { return _currentAnimator.get(); }
  float AnimatorSpeed() const { return _animatorSpeed; }
  bool IsForceQuitInvoked() const { return _isForceQuitInvoked; }
  bool IsPaused() const { return _animatorPauseTween.IsPlaying(); }
  // The custom events' run-time marks are read and cleared by the runs.
  std::vector<AnimationCustomEvent>& AnimationCustomEvents() { return _animationCustomEvents; }

  // Content.
  Engine::Ref<Engine::Animator> _defaultAnimator;
  const Engine::AnimationClip* _defaultAnimationClip = nullptr;
  float _delay = 0;
  float _normalizedTransitionTime = 0.05f;
  float _timeScaleMultiplier = 1;
  Engine::AnimationCurve _timeScaleCurve = Engine::AnimationCurve::Constant(0, 1, 1);
  float _animatorSpeedCurveMultiplier = 1;
  Engine::AnimationCurve _animatorSpeedCurve = Engine::AnimationCurve::Constant(0, 1, 1);
  Engine::CallList<> OnAnimationStartedEvent;
  Engine::CallList<float> OnPassingInterpolatedValueEvent;
  Engine::CallList<> OnAnimationEndedEvent;
  std::vector<AnimationCustomEvent> _animationCustomEvents;

  // The latest step's values.
  float interpolatedValue = 0;
  float animationSpeedCurve = 0;
  float timeScaleCurve = 0;

  template <class D>
  static void Describe(D& d) {
    d.Field("_defaultAnimator", &AnimationComponent::_defaultAnimator);
    d.Field("_defaultAnimationClip", &AnimationComponent::_defaultAnimationClip);
    d.Field("_delay", &AnimationComponent::_delay);
    d.Field("_normalizedTransitionTime", &AnimationComponent::_normalizedTransitionTime);
    d.Field("_timeScaleMultiplier", &AnimationComponent::_timeScaleMultiplier);
    d.Field("_timeScaleCurve", &AnimationComponent::_timeScaleCurve);
    d.Field("_animatorSpeedCurveMultiplier", &AnimationComponent::_animatorSpeedCurveMultiplier);
    d.Field("_animatorSpeedCurve", &AnimationComponent::_animatorSpeedCurve);
    d.Field("OnAnimationStartedEvent", &AnimationComponent::OnAnimationStartedEvent);
    d.Field("OnPassingInterpolatedValueEvent", &AnimationComponent::OnPassingInterpolatedValueEvent);
    d.Field("OnAnimationEndedEvent", &AnimationComponent::OnAnimationEndedEvent);
    d.Field("_animationCustomEvents", &AnimationComponent::_animationCustomEvents);
    d.Method("StartAnimation", &AnimationComponent::StartAnimationFromContent);
    d.Method("StopAnimation", &AnimationComponent::StopAnimation);
    d.Method("PauseAnimation", &AnimationComponent::PauseAnimationFromContent);
    d.Method("SetAnimationSpeed", &AnimationComponent::SetAnimationSpeed);
  }

 protected:
  void Awake() override;

 private:
  // The bindable forms: no callbacks; a pause of the given length.
  void StartAnimationFromContent() { StartAnimation(); }
  void PauseAnimationFromContent(float duration) { PauseAnimation(duration); }
  Engine::Routine Run();

  const Engine::AnimationClip* _currentAnimationClip = nullptr;
  bool _isForceQuitInvoked = false;
  float _animatorSpeed = 1;
  Engine::Tween _animatorPauseTween;
  Engine::Ref<Engine::Animator> _currentAnimator;
  OnPassingInterpolatedValueCallback _onPassingInterpolatedValueCallback;
  OnAnimationCompleteCallback _onAnimationCompleteCallback;
};

}  // namespace Game::Scripts
