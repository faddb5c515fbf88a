#pragma once
// Owns and steps every tween and delayed call. The context owns one instance (its
// `tweens`) and the frame loop calls Update once per frame; the Tweens facade and Tween
// handles act on the current context's instance. Main thread only.
//
// Timing: a tween created at any moment (also from inside a callback during Update) takes
// its first step at the next Update. Kills take effect at once (no further callbacks);
// the pool itself is compacted at the end of Update, which is also when a finished
// tween's callbacks are released. Scaled tweens step before real-time ones, each group in
// creation order. Stepping allocates nothing: tweens live in reused pools.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "platform/context/WalkGuard.h"
#include "platform/tween/Tween.h"

namespace Engine {

class TweenManager {
 public:
  TweenManager();
  // Drops every tween without running callbacks.
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // The current context's manager, or null.
  static TweenManager* Current();

  // Scaled tweens advance by the first argument, real-time tweens by the second. A
  // negative or non-finite delta is logged and read as 0. Not re-entrant.
  void Update(float scaledDeltaTime, float unscaledDeltaTime);

  // Kills every tween alive at the call; tweens created by their callbacks survive.
  void KillAll(bool complete = false);
  // Tweens alive now: waiting, running or created but not yet stepped.
  std::size_t ActiveCount() const { return live_; }

  // Creation; see the Tweens facade for the contract. Duration < 0 or NaN is logged, read as 0.
  Tween To(float from, float to, float duration, std::function<void(float)> onStep);
  // Starts from *target as it is at the first step; the float must outlive the tween
  // (give it a target object if its owner can die first).
  Tween To(float* target, float to, float duration);
  Tween DelayedCall(float seconds, std::function<void()> action, bool ignoreTimeScale = false);

 private:
  friend class Tween;

  // The part of a tween the step loop reads; kept small so the walk stays in cache.
  struct Record {
    float elapsed;     // seconds into the current loop; negative while the delay runs
    float duration;
    float from;
    float to;
    float* out;        // written on every step when set
    std::uint32_t slot;
    std::int32_t loopsLeft;  // loops still to finish, counting the current one; -1 forever
    Ease ease;
    std::uint8_t flags;
  };
  // The rest, addressed by slot. A deque keeps callbacks in place while one of them runs
  // and creates tweens.
  struct Slot {
    std::function<void(float)> onStep;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    ObjectHandle target;
    std::uint32_t generation = 1;
    std::uint32_t index = 0;  // position in its lane
    std::uint8_t lane = 0;
  };
  enum Lane : std::uint8_t { kScaledLane, kRealTimeLane, kPendingLane, kLaneCount };

  Tween Create(float from, float to, float duration, float* out, std::function<void(float)> onStep);
  void Step(Lane lane, float dt);
  void FinishLoop(Record& r);
  void Deliver(std::uint32_t slot, std::uint8_t flags, float value, bool last);
  void Retire(Record& r);
  void MergePending();
  void Compact();
  void ReleaseRetired();

  Record* Find(std::uint32_t slot, std::uint32_t generation);
  bool IsPlaying(std::uint32_t slot, std::uint32_t generation);
  void Kill(std::uint32_t slot, std::uint32_t generation, bool complete);
  void SetEase(std::uint32_t slot, std::uint32_t generation, Ease ease);
  void SetLoops(std::uint32_t slot, std::uint32_t generation, int loops, LoopType type);
  void SetDelay(std::uint32_t slot, std::uint32_t generation, float seconds);
  void SetUpdate(std::uint32_t slot, std::uint32_t generation, bool ignoreTimeScale);
  void SetOnUpdate(std::uint32_t slot, std::uint32_t generation, std::function<void()> callback);
  void SetOnComplete(std::uint32_t slot, std::uint32_t generation, std::function<void()> callback);
  void SetTarget(std::uint32_t slot, std::uint32_t generation, ObjectHandle target);

  std::uint32_t id_;
  std::vector<Record> lanes_[kLaneCount];
  std::deque<Slot> slots_;
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> retired_;  // killed or finished; released after the walk
  std::size_t live_ = 0;
  bool updating_ = false;
  bool compact_ = false;
  WalkGuard walk_;
};

}  // namespace Engine
