/*
 * Runs tweens as records spread over three lanes: pending, scaled time and real time. New records
 * wait in the pending lane; Update moves them to their clock's lane, steps both lanes, squeezes
 * out dead records and then frees the retired slots. A slot holds the callbacks and target, and
 * points at its record by lane and index, so whatever moves a record must update its slot. Ending
 * a tween just marks the record and bumps the slot's generation, which lets callbacks kill or
 * create tweens during the walk.
 */
#include "platform/tween/TweenManager.h"

#include <cmath>
#include <string>

#include "platform/context/Context.h"
#include "platform/log/Log.h"

namespace Engine {
namespace {

// The eight flags fill the byte; a ninth needs a wider type here and wherever flags are stored or
// passed.
enum Flag : std::uint8_t {
  kDead = 1 << 0,
  kHasTarget = 1 << 1,
  kCaptureFrom = 1 << 2,  // a float* tween reads its start value at its first step
  kCallStep = 1 << 3,
  // This and kCallStep mirror whether the slot has such a callback, so Step can skip Deliver for a
  // tween with neither.
  kCallUpdate = 1 << 4,
  kYoyo = 1 << 5,
  kReversed = 1 << 6,  // the current yoyo loop runs from `to` back to `from`
  kRealTime = 1 << 7,
};

// Starts at 1 because a default Tween carries manager id 0.
std::uint32_t g_nextManagerId = 1;

float SanitizeDelta(float dt, const char* which) {
  // NaN fails the first test and infinity the second. Either would stick in a record's elapsed
  // time once added.
  if (dt >= 0.0f && std::isfinite(dt)) return dt;
  Log::Warning(std::string("TweenManager::Update: ") + which + " delta time " + std::to_string(dt) +
               " is negative or not finite; using 0");
  return 0.0f;
}

}  // namespace

TweenManager::TweenManager() : id_(g_nextManagerId++) {}

TweenManager::~TweenManager() = default;

TweenManager* TweenManager::Current() {
  const Context* c = Context::Current();
  return c ? c->tweens : nullptr;
}

Tween TweenManager::To(float from, float to, float duration, std::function<void(float)> onStep) {
  return Create(from, to, duration, nullptr, std::move(onStep));
}

Tween TweenManager::To(float* target, float to, float duration) {
  if (!target) {
    Log::Error("Tweens::To: the target float is null; no tween was created");
    return {};
  }
  // The start value passed here is provisional: kCaptureFrom makes the first step read the float
  // again, so changes made to it during a delay count. The pointer is kept and written on later
  // steps, so the float must outlive the tween.
  return Create(*target, to, duration, target, nullptr);
}

// A delayed call is a tween of zero duration whose step callback is the action. With 2 seconds of
// delay, elapsed starts at -2 and the first step that reaches 0 finishes the tween and runs the
// action. Even with no delay it waits for an Update.
Tween TweenManager::DelayedCall(float seconds, std::function<void()> action, bool ignoreTimeScale) {
  std::function<void(float)> step;
  if (action) step = [action = std::move(action)](float) { action(); };
  Tween t = Create(0, 0, 0, nullptr, std::move(step));
  SetDelay(t.slot_, t.generation_, seconds);
  if (ignoreTimeScale) SetUpdate(t.slot_, t.generation_, true);
  return t;
}

Tween TweenManager::Create(float from, float to, float duration, float* out,
                           std::function<void(float)> onStep) {
  if (!(duration >= 0.0f)) {
    Log::Warning("Tweens: duration " + std::to_string(duration) + " is negative or NaN; using 0");
    duration = 0.0f;
  }
  std::uint32_t slot;
  if (!free_.empty()) {
    // A reused slot keeps the generation Retire gave it, so handles to its former tween no longer
    // match.
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
    // Retiring and releasing must never allocate mid-frame, so both lists always have
    // room for every slot.
    free_.reserve(slots_.size());
    retired_.reserve(slots_.size());
  }
  Slot& s = slots_[slot];
  s.onStep = std::move(onStep);
  s.lane = kPendingLane;
  s.index = static_cast<std::uint32_t>(lanes_[kPendingLane].size());
  std::uint8_t flags = (s.onStep ? kCallStep : 0) | (out ? kCaptureFrom : 0);
  lanes_[kPendingLane].push_back(Record{0.0f, duration, from, to, out, slot, 1, kDefaultEase, flags});
  ++live_;
  return Tween(id_, slot, s.generation);
}

void TweenManager::Update(float scaledDeltaTime, float unscaledDeltaTime) {
  if (updating_) {
    Log::Error("TweenManager::Update called from inside a tween callback; ignored");
    return;
  }
  float scaled = SanitizeDelta(scaledDeltaTime, "scaled");
  float unscaled = SanitizeDelta(unscaledDeltaTime, "unscaled");
  updating_ = true;
  // Merging before the walk lets tweens created since the last Update take their first step in
  // this one.
  MergePending();
  {
    WalkGuard::Scope walking(walk_);
    Step(kScaledLane, scaled);
    Step(kRealTimeLane, unscaled);
  }
  updating_ = false;
  if (compact_) Compact();
  ReleaseRetired();
}

void TweenManager::Step(Lane lane, float dt) {
  // Callbacks never resize this lane during the walk (new tweens wait in the pending
  // lane), so the reference stays valid across them.
  std::vector<Record>& records = lanes_[lane];
  const std::size_t count = records.size();
  for (std::size_t i = 0; i < count; ++i) {
    Record& r = records[i];
    if (r.flags & (kDead | kHasTarget)) {
      if (r.flags & kDead) continue;
      if (!Object::Resolve(slots_[r.slot].target)) {
        Retire(r);
        continue;
      }
    }
    r.elapsed += dt;
    // Negative elapsed is delay still to wait. A tween at -0.1 stepped by 0.3 begins at 0.2, so
    // the overshoot is not lost.
    if (r.elapsed < 0.0f) continue;
    // A zero duration always leaves through here, which keeps the division below from dividing by
    // zero.
    if (r.elapsed >= r.duration) {
      FinishLoop(r);
      continue;
    }
    if (r.flags & kCaptureFrom) {
      r.from = *r.out;
      r.flags &= ~kCaptureFrom;
    }
    float t = r.elapsed / r.duration;
    // Running back mirrors the progress before easing, so a yoyo retraces its curve: a quarter
    // into the loop t is 0.75.
    if (r.flags & kReversed) t = 1.0f - t;
    const float value = r.from + (r.to - r.from) * EvaluateEase(r.ease, t);
    if (r.out) *r.out = value;
    if (r.flags & (kCallStep | kCallUpdate)) Deliver(r.slot, r.flags, value, false);
  }
}

void TweenManager::FinishLoop(Record& r) {
  // A tween can end its loop on its very first step, so the start value may still be unread; later
  // loops and a yoyo's end need it.
  if (r.flags & kCaptureFrom) {
    r.from = *r.out;
    r.flags &= ~kCaptureFrom;
  }
  // The loop ends on its exact endpoint rather than on from + (to - from) * 1, which
  // need not round back to `to`.
  const float value = (r.flags & kReversed) ? r.from : r.to;
  const bool last = r.loopsLeft == 1;
  if (last) {
    // Retired before its callbacks run, so inside them the tween no longer counts as playing and
    // killing it again does nothing. The record stays readable until compaction.
    Retire(r);
  } else {
    // An endless tween keeps its -1 here, so it never becomes the last loop.
    if (r.loopsLeft > 0) --r.loopsLeft;
    // The excess carries over: with a duration of 1, elapsed 1.3 continues at 0.3, while 2.5
    // leaves 1.5 and so restarts at 0.
    r.elapsed -= r.duration;
    // At most one loop ends per step: time beyond the next loop is dropped, not skipped through.
    if (r.elapsed >= r.duration) r.elapsed = 0.0f;
    if (r.flags & kYoyo) r.flags ^= kReversed;
  }
  if (r.out) *r.out = value;
  // The last step is delivered even without step or update callbacks, since the completion
  // callback has no flag of its own.
  if ((r.flags & (kCallStep | kCallUpdate)) || last) Deliver(r.slot, r.flags, value, last);
}

void TweenManager::Deliver(std::uint32_t slot, std::uint8_t flags, float value, bool last) {
  Slot& s = slots_[slot];
  const std::uint32_t generation = s.generation;
  if (flags & kCallStep) s.onStep(value);
  // The generation test applies to ongoing tweens alone: on the last step Retire has already
  // bumped it, and the remaining callbacks must still run.
  if (!last && s.generation != generation) return;  // its step callback killed it
  if (flags & kCallUpdate) s.onUpdate();
  if (last && s.onComplete) s.onComplete();
}

void TweenManager::Retire(Record& r) {
  // The slot's callbacks stay until ReleaseRetired: one of them may be running right now.
  r.flags |= kDead;
  Slot& s = slots_[r.slot];
  // Bumping the generation cuts off existing handles at once. Zero is skipped on wrap-around
  // because it names nothing. Callers must pass a record that is not yet dead, or the slot would
  // be listed twice and live_ counted down twice.
  if (++s.generation == 0) s.generation = 1;
  retired_.push_back(r.slot);
  --live_;
  compact_ = true;
}

void TweenManager::MergePending() {
  walk_.CheckEdit("new tweens join the pool while tweens step");
  std::vector<Record>& pending = lanes_[kPendingLane];
  for (const Record& r : pending) {
    // Killed before it was merged: its slot is already in the retired list, so the record is
    // simply dropped.
    if (r.flags & kDead) continue;
    Lane lane = (r.flags & kRealTime) ? kRealTimeLane : kScaledLane;
    Slot& s = slots_[r.slot];
    s.lane = lane;
    s.index = static_cast<std::uint32_t>(lanes_[lane].size());
    lanes_[lane].push_back(r);
  }
  pending.clear();
}

void TweenManager::Compact() {
  walk_.CheckEdit("the tween pool is compacted while tweens step");
  // Stable, so every lane keeps stepping in creation order.
  for (Lane lane : {kScaledLane, kRealTimeLane}) {
    std::vector<Record>& records = lanes_[lane];
    std::size_t kept = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
      if (records[i].flags & kDead) continue;
      if (kept != i) records[kept] = records[i];
      // Find reaches records through this index, so it is rewritten for each survivor: with the
      // middle one of three dead, the third moves from 2 to 1.
      slots_[records[kept].slot].index = static_cast<std::uint32_t>(kept);
      ++kept;
    }
    records.resize(kept);
  }
  compact_ = false;
}

void TweenManager::ReleaseRetired() {
  // By index: destroying a callback's captures may retire or create tweens.
  for (std::size_t i = 0; i < retired_.size(); ++i) {
    Slot& s = slots_[retired_[i]];
    s.onStep = nullptr;
    s.onUpdate = nullptr;
    s.onComplete = nullptr;
    s.target = {};
    // Offered for reuse after clearing, so a tween created by a capture's destructor above cannot
    // land in this half-cleared slot.
    free_.push_back(retired_[i]);
  }
  retired_.clear();
}

void TweenManager::KillAll(bool complete) {
  if (!complete) {
    for (auto& records : lanes_)
      for (Record& r : records)
        if (!(r.flags & kDead)) Retire(r);
    return;
  }
  // Completion callbacks may create tweens, so the set to kill is fixed first.
  std::vector<Tween> alive;
  alive.reserve(live_);
  for (auto& records : lanes_)
    for (const Record& r : records)
      if (!(r.flags & kDead)) alive.push_back(Tween(id_, r.slot, slots_[r.slot].generation));
  // Going by handle skips a tween that an earlier completion callback already killed; tweens
  // created by those callbacks are left running.
  for (const Tween& t : alive) Kill(t.slot_, t.generation_, true);
}

// A matching generation means the record is alive, so callers need not test kDead. The pointer
// goes stale once its lane grows or is compacted.
TweenManager::Record* TweenManager::Find(std::uint32_t slot, std::uint32_t generation) {
  if (generation == 0 || slot >= slots_.size()) return nullptr;
  const Slot& s = slots_[slot];
  if (s.generation != generation) return nullptr;
  return &lanes_[s.lane][s.index];
}

bool TweenManager::IsPlaying(std::uint32_t slot, std::uint32_t generation) {
  const Record* r = Find(slot, generation);
  if (!r) return false;
  return !(r->flags & kHasTarget) || Object::Resolve(slots_[slot].target) != nullptr;
}

void TweenManager::Kill(std::uint32_t slot, std::uint32_t generation, bool complete) {
  Record* r = Find(slot, generation);
  if (!r) return;
  if (!complete || ((r->flags & kHasTarget) && !Object::Resolve(slots_[slot].target))) {
    Retire(*r);
    return;
  }
  if (r->flags & kCaptureFrom) r->from = *r->out;
  const bool reversed = (r->flags & kReversed) != 0;
  // Each loop after the current one flips the direction, so an odd number of them reverses it. Two
  // yoyo loops killed in the first: loopsLeft - 1 is 1 and the loop runs forward, so the tween
  // ends on `from`. With three, 2 is even and it ends on `to`.
  const bool lastLoopReversed =
      (r->flags & kYoyo) && r->loopsLeft > 0 && (reversed != ((r->loopsLeft - 1) % 2 == 1));
  const float value = lastLoopReversed ? r->from : r->to;
  float* out = r->out;
  Retire(*r);
  // Callbacks may add pending tweens and move r; only copies are used from here on.
  const std::uint8_t flags = r->flags;
  if (out) *out = value;
  Deliver(slot, flags, value, true);
}

void TweenManager::SetEase(std::uint32_t slot, std::uint32_t generation, Ease ease) {
  Record* r = Find(slot, generation);
  if (!r) return;
  if (static_cast<int>(ease) >= kEaseCount) {
    Log::Warning("Tween::SetEase: unknown ease " + std::to_string(static_cast<int>(ease)) +
                 "; using the default ease");
    ease = kDefaultEase;
  }
  r->ease = ease;
}

void TweenManager::SetLoops(std::uint32_t slot, std::uint32_t generation, int loops, LoopType type) {
  Record* r = Find(slot, generation);
  if (!r) return;
  if (loops != -1 && loops < 1) {
    Log::Warning("Tween::SetLoops: loop count " + std::to_string(loops) +
                 " is neither -1 (forever) nor at least 1; using 1");
    loops = 1;
  }
  r->loopsLeft = loops;
  // Leaving yoyo while running back turns the loop forward at its present elapsed time, so
  // progress 0.75 becomes 0.25 at the next evaluation.
  if (type == LoopType::Yoyo)
    r->flags |= kYoyo;
  else
    r->flags &= ~(kYoyo | kReversed);
}

void TweenManager::SetDelay(std::uint32_t slot, std::uint32_t generation, float seconds) {
  Record* r = Find(slot, generation);
  if (!r) return;
  if (!(seconds >= 0.0f)) {
    Log::Warning("Tweens: delay " + std::to_string(seconds) + " is negative or NaN; using 0");
    seconds = 0.0f;
  }
  // Overwrites the current loop's progress but leaves the loop count and direction. An infinite
  // delay stays at minus infinity whatever finite delta is added.
  r->elapsed = -seconds;
}

void TweenManager::SetUpdate(std::uint32_t slot, std::uint32_t generation, bool ignoreTimeScale) {
  Record* r = Find(slot, generation);
  // Returning when the clock is unchanged also keeps the tween's place in its lane.
  if (!r || ((r->flags & kRealTime) != 0) == ignoreTimeScale) return;
  Slot& s = slots_[slot];
  if (s.lane == kPendingLane) {
    r->flags ^= kRealTime;
    return;
  }
  // A running tween changes clock by re-entering through the pending lane: its old record
  // is left dead (not retired) for the next compaction.
  Record moved = *r;
  moved.flags ^= kRealTime;
  r->flags |= kDead;
  compact_ = true;
  // The generation is untouched and the slot now points at the copy, so handles keep working.
  // Changed from a callback, the tween takes no further step until the next Update merges it.
  s.lane = kPendingLane;
  s.index = static_cast<std::uint32_t>(lanes_[kPendingLane].size());
  lanes_[kPendingLane].push_back(moved);
}

void TweenManager::SetOnUpdate(std::uint32_t slot, std::uint32_t generation, std::function<void()> callback) {
  Record* r = Find(slot, generation);
  if (!r) return;
  Slot& s = slots_[slot];
  s.onUpdate = std::move(callback);
  if (s.onUpdate)
    r->flags |= kCallUpdate;
  else
    r->flags &= ~kCallUpdate;
}

void TweenManager::SetOnComplete(std::uint32_t slot, std::uint32_t generation, std::function<void()> callback) {
  if (Find(slot, generation)) slots_[slot].onComplete = std::move(callback);
}

void TweenManager::SetTarget(std::uint32_t slot, std::uint32_t generation, ObjectHandle target) {
  Record* r = Find(slot, generation);
  if (!r) return;
  slots_[slot].target = target;
  // A handle with slot 0 detaches the tween from its target, after which no target check can end
  // it.
  if (target.slot != 0)
    r->flags |= kHasTarget;
  else
    r->flags &= ~kHasTarget;
}

}  // namespace Engine
