/*
 * Looks up the current context's manager on each request and hands the work to it, so no tween
 * state is kept here. Float tweens and delayed calls pass straight through; vector and colour
 * tweens wrap the caller's callback in one that turns progress into a value. Scale builds on the
 * vector overload.
 */
#include "platform/tween/Tweens.h"

#include <utility>

#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/tween/TweenManager.h"

namespace Engine {
namespace {

TweenManager* Manager() {
  TweenManager* m = TweenManager::Current();
  if (!m) Log::Error("Tweens: no current TweenManager; nothing was created");
  return m;
}

}  // namespace

Tween Tweens::To(float from, float to, float duration, std::function<void(float)> onStep) {
  TweenManager* m = Manager();
  return m ? m->To(from, to, duration, std::move(onStep)) : Tween{};
}

Tween Tweens::To(float* target, float to, float duration) {
  TweenManager* m = Manager();
  return m ? m->To(target, to, duration) : Tween{};
}

// Vector and colour tweens run a 0 -> 1 progress tween; its exact 0 and 1 map to the exact
// endpoints, which a lerp at 1 would not always reproduce.
Tween Tweens::To(Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> onStep) {
  TweenManager* m = Manager();
  if (!m) return {};
  std::function<void(float)> step;
  // An empty callback is passed on as empty; wrapped, it would look callable and throw when
  // invoked.
  if (onStep)
    step = [from, to, onStep = std::move(onStep)](float e) {
      // Progress outside 0 to 1 extrapolates: from 0 to 10, e = 1.1 gives 11.
      onStep(e == 1.0f ? to : e == 0.0f ? from : Vector3::LerpUnclamped(from, to, e));
    };
  return m->To(0.0f, 1.0f, duration, std::move(step));
}

Tween Tweens::To(Color from, Color to, float duration, std::function<void(Color)> onStep) {
  TweenManager* m = Manager();
  if (!m) return {};
  std::function<void(float)> step;
  if (onStep)
    step = [from, to, onStep = std::move(onStep)](float e) {
      if (e == 1.0f) return onStep(to);
      if (e == 0.0f) return onStep(from);
      // Channels are not clamped; 0.2 to 0.6 at e = 0.5 gives 0.4.
      onStep(Color{from.r + (to.r - from.r) * e, from.g + (to.g - from.g) * e,
                   from.b + (to.b - from.b) * e, from.a + (to.a - from.a) * e});
    };
  return m->To(0.0f, 1.0f, duration, std::move(step));
}

Tween Tweens::DelayedCall(float seconds, std::function<void()> action, bool ignoreTimeScale) {
  TweenManager* m = Manager();
  return m ? m->DelayedCall(seconds, std::move(action), ignoreTimeScale) : Tween{};
}

Tween Tweens::Scale(Transform* transform, Vector3 to, float duration) {
  if (!transform) {
    Log::Error("Tweens::Scale: the transform is null; no tween is made");
    return {};
  }
  // A handle, not the raw pointer, is captured because the transform may be destroyed before a
  // later step.
  Ref<Transform> target(transform);
  // The start scale is read now, unlike the float pointer overload, which reads it at the first
  // step.
  return To(transform->localScale(), to, duration, [target](Vector3 v) {
           if (Transform* t = target.get()) t->set_localScale(v);
         })
      .SetTarget(transform->gameObject());
}

}  // namespace Engine
