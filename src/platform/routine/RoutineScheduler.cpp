#include "platform/routine/RoutineScheduler.h"

#include <cassert>

#include "platform/time/Time.h"

namespace Engine {


RoutineScheduler::RoutineScheduler() { slotCount_ = 1; /* index 0 is "none" */ chunks_.push_back(std::make_unique<RoutineEntry[]>(kChunkSize)); }

RoutineScheduler::~RoutineScheduler() {
  StopAll();
  if (current_ == this) current_ = nullptr;
}

RoutineHandle RoutineScheduler::Start(Routine routine, const void* owner) {
  auto root = routine.Release();
  if (!root) return {};
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = slotCount_++;
    if ((index >> kChunkBits) >= chunks_.size()) chunks_.push_back(std::make_unique<RoutineEntry[]>(kChunkSize));
  }
  RoutineEntry& e = Slot(index);
  std::uint32_t generation = e.generation;
  e = RoutineEntry{};
  e.generation = generation;
  e.index = index;
  e.root = root;
  e.top = root;
  e.owner = owner;
  root.promise().entry = &e;
  active_.push_back(&e);
  Resume(index);
  RoutineHandle h{index, e.generation};
  return h;
}

void RoutineScheduler::Resume(std::uint32_t index) {
  RoutineEntry& e = Slot(index);
  auto previous = running_;
  running_ = index;
  e.wait = WaitKind::None;
  e.top.resume();
  running_ = previous;
  if (e.finished) Release(index);
}

void RoutineScheduler::Release(std::uint32_t index) {
  RoutineEntry& e = Slot(index);
  if (!e.root) return;
  if (running_ == static_cast<std::int64_t>(index)) {
    // Stopped from inside itself: the frame is still executing; end it after it suspends.
    e.finished = true;
    return;
  }
  auto root = e.root;
  e.root = nullptr;
  e.top = nullptr;
  e.predicate = nullptr;
  ++e.generation;
  root.destroy();  // destroys nested routines too: each awaiting frame owns its child
  // The slot is reused only after the active list has forgotten it (Compact), so that one
  // slot never stands twice in that list.
  released_.push_back(index);
  needsCompact_ = true;
}

void RoutineScheduler::Walk(bool endOfFrame) {
  // One pass over the routines that existed when the walk began. A routine that begins a
  // new wait while resumed is not ready again in the same walk: frame-based waits need a
  // later frame, and each entry is visited once.
  const std::int64_t frame = Time::frameCount();
  const double time = Time::timeAsDouble();
  const double unscaled = Time::unscaledTimeAsDouble();
  const std::size_t n = active_.size();
  walking_ = true;
  for (std::size_t i = 0; i < n; ++i) {
    RoutineEntry& e = *active_[i];
    if (!e.root || e.finished) continue;
    bool ready = false;
    switch (e.wait) {
      case WaitKind::NextFrame: ready = !endOfFrame && frame > e.frame; break;
      case WaitKind::Seconds: ready = !endOfFrame && frame > e.frame && time >= e.until; break;
      case WaitKind::RealSeconds: ready = !endOfFrame && frame > e.frame && unscaled >= e.until; break;
      case WaitKind::Until: ready = !endOfFrame && frame > e.frame && e.predicate && e.predicate(); break;
      case WaitKind::EndOfFrame: ready = endOfFrame && e.frame <= frame; break;
      case WaitKind::Timer: ready = endOfFrame && Time::unscaledTimeAsDouble() >= e.until; break;
      case WaitKind::None: break;
    }
    if (ready) {
      // Resume, inlined: this is the hot path.
      running_ = e.index;
      e.wait = WaitKind::None;
      e.top.resume();
      running_ = -1;
      if (e.finished) Release(e.index);
    }
  }
  walking_ = false;
  Compact();
}

void RoutineScheduler::ResumeFrame() { Walk(false); }
void RoutineScheduler::ResumeEndOfFrame() { Walk(true); }

void RoutineScheduler::Compact() {
  if (!needsCompact_) return;
  std::erase_if(active_, [](const RoutineEntry* e) { return !e->root; });
  free_.insert(free_.end(), released_.begin(), released_.end());
  released_.clear();
  needsCompact_ = false;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (handle.index == 0 || handle.index >= slotCount_) return;
  RoutineEntry& e = Slot(handle.index);
  if (e.generation != handle.generation || !e.root) return;
  Release(handle.index);
  if (running_ < 0 && !walking_) Compact();
}

void RoutineScheduler::StopOwner(const void* owner) {
  if (!owner) return;
  for (RoutineEntry* e : active_)
    if (e->root && e->owner == owner) Release(e->index);
  if (running_ < 0 && !walking_) Compact();
}

void RoutineScheduler::StopAll() {
  for (RoutineEntry* e : active_)
    if (e->root) Release(e->index);
  Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  if (handle.index == 0 || handle.index >= slotCount_) return false;
  const RoutineEntry& e = Slot(handle.index);
  return e.generation == handle.generation && e.root && !e.finished;
}

bool RoutineHandle::IsRunning() const {
  auto* s = RoutineScheduler::Current();
  return s && s->IsRunning(*this);
}

void RoutineHandle::Stop() const {
  if (auto* s = RoutineScheduler::Current()) s->Stop(*this);
}

}  // namespace Engine
