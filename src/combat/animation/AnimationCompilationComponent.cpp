#include "combat/animation/AnimationCompilationComponent.h"

#include "combat/animation/AnimationComponent.h"
#include "platform/animation/Animator.h"

namespace Game::Scripts {

void AnimationCompilationComponent::Awake() {
  GameBehaviour::Awake();
  _numberOfAnimation = static_cast<int>(_listOfAnimation.size());
}

AnimationComponent* AnimationCompilationComponent::Current() const {
  const auto index = static_cast<std::size_t>(_currentAnimationComponentIndex);
  return index < _listOfAnimation.size() ? _listOfAnimation[index].get() : nullptr;
}

void AnimationCompilationComponent::Play(OnAnimationComboCompleteCallback OnAnimationComboComplete) {
  if (_isPlaying)
    if (AnimationComponent* current = Current()) current->StopAnimation();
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
  AnimationComponent* current = Current();
  if (!current) return;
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
  OnPassingInterpolatedValueForAnimationCompilationCompletionEvent.Invoke(
      (static_cast<float>(_currentAnimationComponentIndex) + value) / static_cast<float>(_numberOfAnimation));
}

void AnimationCompilationComponent::OnAnimationComplete() {
  ++_currentAnimationComponentIndex;
  if (_currentAnimationComponentIndex < _numberOfAnimation) {
    StartCurrent();
    return;
  }
  _isPlaying = false;
  OnAnimationCompilationCompleteEvent.Invoke();
  if (OnAnimationComboCompleteCallback onComplete = _OnAnimationComboComplete) onComplete();
}

}  // namespace Game::Scripts
