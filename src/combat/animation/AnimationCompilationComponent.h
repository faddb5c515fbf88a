#pragma once
// Plays a list of animation components one after the other on one animator, as one combo:
// each gets the compilation's animator and is started when the one before it ends. Reports
// every step as (index, progression) and as the whole list's progression
// (index + progression) / count, then raises OnAnimationCompilationCompleteEvent and calls
// the combo-complete callback once after the last one. The count is taken when the
// component is created. An entry of the list that is gone is logged and skipped, and an
// empty list completes at once (with a warning), so a combo never waits forever. Main
// thread only.
#include <functional>
#include <vector>

#include "flow/GameBehaviour.h"
#include "combat/animation/AnimationComponent.h"
#include "platform/animation/Animator.h"
#include "platform/content/CallList.h"
#include "platform/object/Object.h"

namespace Game::Scripts {

class AnimationCompilationComponent : public GameBehaviour {
 public:
  using OnAnimationComboCompleteCallback = std::function<void()>;

  bool IsPlaying() const { return _isPlaying; }
  const std::vector<Engine::Ref<AnimationComponent>>& ListOfAnimation() const { return _listOfAnimation; }
  int NumberOfAnimation() const { return _numberOfAnimation; }
  int CurrentAnimationComponentIndex() const { return _currentAnimationComponentIndex; }

  // Starts the list from its first animation; one already playing is force-quit first (its
  // end still reaches this compilation, as every end does).
  void Play(OnAnimationComboCompleteCallback OnAnimationComboComplete = {});
  // Force-quits the animation now playing and raises OnAnimationCompilationInterruptedEvent.
  // The quit animation reports its end as usual, which starts the next one of the list.
  void Stop();

  Engine::CallList<int, float> OnPassingInterpolatedValueForAnimationCompilationEvent;
  Engine::CallList<float> OnPassingInterpolatedValueForAnimationCompilationCompletionEvent;
  Engine::CallList<> OnAnimationCompilationCompleteEvent;
  Engine::CallList<> OnAnimationCompilationInterruptedEvent;
  Engine::Ref<Engine::Animator> _animatorReference;
  std::vector<Engine::Ref<AnimationComponent>> _listOfAnimation;

  template <class D>
  static void Describe(D& d) {
    d.Field("OnPassingInterpolatedValueForAnimationCompilationEvent",
            &AnimationCompilationComponent::OnPassingInterpolatedValueForAnimationCompilationEvent);
    d.Field("OnPassingInterpolatedValueForAnimationCompilationCompletionEvent",
            &AnimationCompilationComponent::OnPassingInterpolatedValueForAnimationCompilationCompletionEvent);
    d.Field("OnAnimationCompilationCompleteEvent", &AnimationCompilationComponent::OnAnimationCompilationCompleteEvent);
    d.Field("OnAnimationCompilationInterruptedEvent",
            &AnimationCompilationComponent::OnAnimationCompilationInterruptedEvent);
    d.Field("_animatorReference", &AnimationCompilationComponent::_animatorReference);
    d.Field("_listOfAnimation", &AnimationCompilationComponent::_listOfAnimation);
    d.Method("Play", &AnimationCompilationComponent::PlayFromContent);
    d.Method("Stop", &AnimationCompilationComponent::Stop);
  }

 protected:
  void Awake() override;

 private:
  void PlayFromContent() { Play(); }
  void StartCurrent();
  void OnPassingInterpolatedValue(float value);
  void OnAnimationComplete();
  void Finish();
  AnimationComponent* Current() const;

  bool _isPlaying = false;
  int _numberOfAnimation = 0;
  int _currentAnimationComponentIndex = 0;
  OnAnimationComboCompleteCallback _OnAnimationComboComplete;
};

}  // namespace Game::Scripts
