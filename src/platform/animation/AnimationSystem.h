#pragma once
// The animation service of one engine run (a member of the engine context): the library of
// clips and controllers, and the animators live in the world, which the frame loop
// evaluates once a frame, after routines and tweens and before the LateUpdate hooks.
// Animators join while active and enabled and leave when disabled or destroyed; one that
// leaves during the walk is skipped, one that joins is evaluated from the next frame.
#include <cstddef>
#include <vector>

#include "platform/animation/AnimationLibrary.h"
#include "platform/context/Context.h"

namespace Engine {

class Animator;

class AnimationSystem {
 public:
  static AnimationSystem* Current() {
    Context* c = Context::Current();
    return c ? c->animation : nullptr;
  }

  AnimationLibrary& library() { return library_; }

  // Evaluates every live animator with the frame's scaled delta time.
  void Evaluate(float deltaTime);

  void Register(Animator* animator);
  void Unregister(Animator* animator);
  std::size_t liveCount() const { return live_; }

 private:
  AnimationLibrary library_;
  std::vector<Animator*> animators_;  // null: left during a walk, removed after it
  std::size_t live_ = 0;
  bool walking_ = false;
  bool holes_ = false;
};

}  // namespace Engine
