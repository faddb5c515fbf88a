#include "platform/routine/RoutineScheduler.h"

#include <cassert>

#include "platform/time/Time.h"

namespace Engine {

namespace detail {
void BeginWait(RoutineEntry* entry, std::coroutine_handle<> self, WaitKind kind, double amount,
               std::function<bool()> predicate) {
  entry->top = self;
  entry->wait = kind;
  entry->frame = Time::frameCount();
  switch (kind) {
    case WaitKind::Seconds: entry->until = Time::timeAsDouble() + amount; break;
    case WaitKind::RealSeconds:
    case WaitKind::Timer: entry->until = Time::unscaledTimeAsDouble() + amount; break;
    default: entry->until = 0; break;
  }
  entry->predicate = std::move(predicate);
}
}  // namespace detail

RoutineScheduler::RoutineScheduler() { slots_.emplace_back();  /* index 0 is "none" */ }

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
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back(std::make_unique<RoutineEntry>());
  }
  RoutineEntry& e = *slots_[index];
  std::uint32_t generation = e.generation;
  e = RoutineEntry{};
  e.generation = generation;
  e.root = root;
  e.top = root;
  e.owner = owner;
  root.promise().entry = &e;
  active_.push_back(index);
  Resume(index);
  RoutineHandle h{index, e.generation};
  return h;
}

void RoutineScheduler::Resume(std::uint32_t index) {
  RoutineEntry& e = *slots_[index];
  auto previous = running_;
  running_ = index;
  e.wait = WaitKind::None;
  e.top.resume();
  running_ = previous;
  if (e.finished) Release(index);
}

void RoutineScheduler::Release(std::uint32_t index) {
  RoutineEntry& e = *slots_[index];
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
  free_.push_back(index);
  needsCompact_ = true;
}

bool RoutineScheduler::Ready(const RoutineEntry& e, bool endOfFrame) const {
  const std::int64_t frame = Time::frameCount();
  switch (e.wait) {
    case WaitKind::NextFrame: return !endOfFrame && frame > e.frame;
    case WaitKind::Seconds: return !endOfFrame && frame > e.frame && Time::timeAsDouble() >= e.until;
    case WaitKind::RealSeconds:
      return !endOfFrame && frame > e.frame && Time::unscaledTimeAsDouble() >= e.until;
    case WaitKind::Until: return !endOfFrame && frame > e.frame && e.predicate && e.predicate();
    case WaitKind::EndOfFrame: return endOfFrame;
    case WaitKind::Timer: return endOfFrame && Time::unscaledTimeAsDouble() >= e.until;
    case WaitKind::None: return false;
  }
  return false;
}

void RoutineScheduler::Walk(bool endOfFrame) {
  // Decide first, resume second: a routine that begins a new wait while resumed is not
  // looked at again in the same walk.
  ready_.clear();
  for (std::uint32_t index : active_) {
    const RoutineEntry& e = *slots_[index];
    if (e.root && !e.finished && Ready(e, endOfFrame)) {
      ready_.push_back(index);
      ready_.push_back(e.generation);
    }
  }
  for (std::size_t i = 0; i < ready_.size(); i += 2) {
    std::uint32_t index = ready_[i];
    RoutineEntry& e = *slots_[index];
    if (e.generation != ready_[i + 1] || !e.root || e.finished) continue;  // stopped meanwhile
    Resume(index);
  }
  Compact();
}

void RoutineScheduler::ResumeFrame() { Walk(false); }
void RoutineScheduler::ResumeEndOfFrame() { Walk(true); }

void RoutineScheduler::Compact() {
  if (!needsCompact_) return;
  std::erase_if(active_, [this](std::uint32_t index) { return !slots_[index]->root; });
  needsCompact_ = false;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (handle.index == 0 || handle.index >= slots_.size()) return;
  RoutineEntry& e = *slots_[handle.index];
  if (e.generation != handle.generation || !e.root) return;
  Release(handle.index);
  if (running_ < 0) Compact();
}

void RoutineScheduler::StopOwner(const void* owner) {
  if (!owner) return;
  for (std::uint32_t index : active_) {
    RoutineEntry& e = *slots_[index];
    if (e.root && e.owner == owner) Release(index);
  }
  if (running_ < 0) Compact();
}

void RoutineScheduler::StopAll() {
  for (std::uint32_t index : active_) {
    RoutineEntry& e = *slots_[index];
    if (e.root) Release(index);
  }
  Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  if (handle.index == 0 || handle.index >= slots_.size()) return false;
  const RoutineEntry& e = *slots_[handle.index];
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
