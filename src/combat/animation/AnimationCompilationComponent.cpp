/*
 * Steps an index through the list: StartCurrent starts the entry at the index, its end handler
 * advances the index and calls StartCurrent again, and passing the last entry leads to Finish. The
 * same index feeds the progress events, so it must change only between animations.
 */
#include "combat/animation/AnimationCompilationComponent.h"

#include <string>

#include "combat/animation/AnimationComponent.h"
#include "platform/animation/Animator.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"

namespace Game::Scripts {

void AnimationCompilationComponent::Awake() {
  GameBehaviour::Awake();
  // This count, not the live list size, decides when the combo ends and divides the progress, so
  // entries added to the list later are not played.
  _numberOfAnimation = static_cast<int>(_listOfAnimation.size());
}

// Checks the live list size, so an index past the end, as after a finished combo, gives null just
// like an empty entry.
AnimationComponent* AnimationCompilationComponent::Current() const {
  const auto index = static_cast<std::size_t>(_currentAnimationComponentIndex);
  return index < _listOfAnimation.size() ? _listOfAnimation[index].get() : nullptr;
}

void AnimationCompilationComponent::Play(OnAnimationComboCompleteCallback OnAnimationComboComplete) {
  if (_numberOfAnimation == 0)
    Engine::Log::Warning("AnimationCompilationComponent : '" + gameObject()->name() + "' has no animation to play");
  if (_isPlaying)
    if (AnimationComponent* current = Current()) current->StopAnimation();
  // Callback, flag and index are set before StartCurrent because an empty list reaches Finish
  // within that call.
  _OnAnimationComboComplete = std::move(OnAnimationComboComplete);
  _isPlaying = true;
  _currentAnimationComponentIndex = 0;
  StartCurrent();
}

void AnimationCompilationComponent::Stop() {
  if (AnimationComponent* current = Current()) current->StopAnimation();
  OnAnimationCompilationInterruptedEvent.Invoke();
}

void AnimationCompilationComponent::StartCurrent() {
  // A missing entry would never report its end and hold the combo forever: it is skipped.
  while (_currentAnimationComponentIndex < _numberOfAnimation && !Current()) {
    Engine::Log::Error("AnimationCompilationComponent : animation " + std::to_string(_currentAnimationComponentIndex) +
                       " of the list on '" + gameObject()->name() + "' is missing; it is skipped");
    ++_currentAnimationComponentIndex;
  }
  if (_currentAnimationComponentIndex >= _numberOfAnimation) {
    Finish();
    return;
  }
  AnimationComponent* current = Current();
  current->SetAnimator(_animatorReference.get());
  // The handlers hold this component by handle: the animation may outlive it.
  Engine::Ref<AnimationCompilationComponent> self(this);
  current->StartAnimation(
      [self](float value) {
        if (AnimationCompilationComponent* compilation = self.get()) compilation->OnPassingInterpolatedValue(value);
      },
      [self] {
        if (AnimationCompilationComponent* compilation = self.get()) compilation->OnAnimationComplete();
      });
}

void AnimationCompilationComponent::OnPassingInterpolatedValue(float value) {
  OnPassingInterpolatedValueForAnimationCompilationEvent.Invoke(_currentAnimationComponentIndex, value);
  // With four animations, the third (index 2) at 0.5 reports (2 + 0.5) / 4 = 0.625 for the whole
  // list.
  OnPassingInterpolatedValueForAnimationCompilationCompletionEvent.Invoke(
      (static_cast<float>(_currentAnimationComponentIndex) + value) / static_cast<float>(_numberOfAnimation));
}

void AnimationCompilationComponent::OnAnimationComplete() {
  // In a list of three, the end of the last one moves the index from 2 to 3, which StartCurrent
  // takes as finished.
  ++_currentAnimationComponentIndex;
  StartCurrent();
}

void AnimationCompilationComponent::Finish() {
  _isPlaying = false;
  OnAnimationCompilationCompleteEvent.Invoke();
  // The callback is copied before the call, so one that calls Play again can replace the member
  // without destroying the function being run; _isPlaying is already false, so that Play stops
  // nothing.
  if (OnAnimationComboCompleteCallback onComplete = _OnAnimationComboComplete) onComplete();
}

}  // namespace Game::Scripts
