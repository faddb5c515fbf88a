/*
 * Evaluates the registered animators once per call and keeps the list steady while they come and
 * go. An animator leaving during the walk becomes a null, taken out afterwards.
 */
#include "platform/animation/AnimationSystem.h"

#include <algorithm>

#include "platform/animation/Animator.h"

namespace Engine {

void AnimationSystem::Evaluate(float deltaTime) {
  walking_ = true;
  // The count is fixed and the list indexed, since Register may grow the vector meanwhile, which
  // would invalidate iterators.
  const std::size_t count = animators_.size();
  for (std::size_t i = 0; i < count; ++i)
    if (Animator* a = animators_[i]) a->Evaluate(deltaTime);
  walking_ = false;
  if (holes_) {
    animators_.erase(std::remove(animators_.begin(), animators_.end(), nullptr), animators_.end());
    holes_ = false;
  }
}

void AnimationSystem::Register(Animator* animator) {
  if (std::find(animators_.begin(), animators_.end(), animator) != animators_.end()) return;
  animators_.push_back(animator);
  ++live_;
}

void AnimationSystem::Unregister(Animator* animator) {
  auto it = std::find(animators_.begin(), animators_.end(), animator);
  if (it == animators_.end()) return;
  --live_;
  if (walking_) {
    *it = nullptr;
    holes_ = true;
  } else {
    animators_.erase(it);
  }
}

}  // namespace Engine
