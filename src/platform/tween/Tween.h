#pragma once
// A small value handle to one tween or delayed call living in the current TweenManager.
// It names a pool slot and its generation, so a handle outlives its tween harmlessly: once
// the tween has finished or been killed every call on it is a no-op and IsPlaying() is
// false. A default-constructed handle, or one made by a manager that is no longer current,
// behaves the same. Main thread only.
#include <cstdint>
#include <functional>

#include "platform/object/Object.h"
#include "platform/tween/Ease.h"

namespace Engine {

class TweenManager;

enum class LoopType : std::uint8_t {
  Restart,  // every loop runs from the start value to the end value
  Yoyo,     // odd loops run back from the end value to the start value
};

class Tween {
 public:
  Tween() = default;

  // True from creation (during a delay too) until the tween finishes or is killed, and
  // false as soon as its target is gone.
  bool IsPlaying() const;

  // complete = false stops it where it is and runs nothing. complete = true delivers the
  // value it would finish on (the end value, or the start value after an even number of
  // yoyo loops; the end value for endless loops) through the step callbacks, then runs the
  // completion callback, exactly as a natural last step would. A gone target runs nothing.
  void Kill(bool complete = false) const;

  // Fluent set-up, normally chained right after creation. Each returns this handle.
  Tween SetEase(Ease ease) const;
  // loops >= 1, or -1 to loop until killed; counted from the current loop.
  Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
  // Waits this many seconds (+infinity: forever) before the first step; restarts the clock.
  Tween SetDelay(float seconds) const;
  // true: steps with unscaled (real) time instead of the scaled game time.
  Tween SetUpdate(bool ignoreTimeScale) const;
  // Runs after every step, once the value has been delivered.
  Tween OnUpdate(std::function<void()> callback) const;
  // Runs once after the last step (or Kill(true)).
  Tween OnComplete(std::function<void()> callback) const;
  // While set, the tween ends quietly (no callbacks) at the first step after the target dies.
  Tween SetTarget(ObjectHandle target) const;
  Tween SetTarget(const Object* target) const;

  bool operator==(const Tween&) const = default;

 private:
  friend class TweenManager;
  Tween(std::uint32_t manager, std::uint32_t slot, std::uint32_t generation)
      : manager_(manager), slot_(slot), generation_(generation) {}
  // The manager this handle belongs to while it is the current one, else nullptr.
  TweenManager* Owner() const;

  std::uint32_t manager_ = 0;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;  // 0: names nothing
};

}  // namespace Engine
