#pragma once
// Creates tweens and delayed calls on TweenManager::Current(). Every tween starts with the
// default ease (kDefaultEase), one loop, no delay, scaled game time, and takes its first
// step at the next Update. Its last step delivers exactly the end value. With no current
// manager nothing is created: the call logs an error and returns an inert handle.
#include <functional>

#include "platform/math/Vector.h"
#include "platform/tween/Tween.h"

namespace Engine {

class Transform;

class Tweens {
 public:
  // Calls onStep with the value after every step.
  static Tween To(float from, float to, float duration, std::function<void(float)> onStep);
  // Writes into *target, starting from its value at the first step. The float must outlive
  // the tween; give the tween a target object when its owner may die first.
  static Tween To(float* target, float to, float duration);
  static Tween To(Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> onStep);
  static Tween To(Color from, Color to, float duration, std::function<void(Color)> onStep);

  // Scales a transform's local scale from its current value to `to`. The tween belongs to
  // the transform's object: it ends quietly when that object is destroyed.
  static Tween Scale(Transform* transform, Vector3 to, float duration);

  // Runs action once after `seconds` (game time, or real time when ignoreTimeScale).
  // +infinity never fires. Kill(true) runs it at once.
  static Tween DelayedCall(float seconds, std::function<void()> action, bool ignoreTimeScale = false);
};

}  // namespace Engine
