#include "platform/routine/RoutineScheduler.h"

#include "platform/context/Context.h"
#include "platform/time/Time.h"

namespace Engine {

namespace {
// Size classes of 64 bytes up to 1 KiB; larger frames go to the general heap. Main thread
// only, as routines are.
struct FramePool {
  static constexpr std::size_t kLine = 64;
  static constexpr std::size_t kClasses = 16;
  static constexpr std::size_t kChunk = 64 * 1024;
  struct Block {
    Block* next;
  };
  Block* free[kClasses] = {};
  std::vector<void*> chunks;
  char* cursor = nullptr;
  char* end = nullptr;
  ~FramePool() {
    for (void* c : chunks) ::operator delete(c, std::align_val_t(kLine));
  }
  void* Allocate(std::size_t size) {
    const std::size_t c = (size + kLine - 1) / kLine - 1;
    if (c >= kClasses) return ::operator new(size);
    if (Block* b = free[c]) {
      free[c] = b->next;
      return b;
    }
    const std::size_t bytes = (c + 1) * kLine;
    if (static_cast<std::size_t>(end - cursor) < bytes) {
      cursor = static_cast<char*>(::operator new(kChunk, std::align_val_t(kLine)));
      end = cursor + kChunk;
      chunks.push_back(cursor);
    }
    void* p = cursor;
    cursor += bytes;
    return p;
  }
  void Free(void* p, std::size_t size) {
    const std::size_t c = (size + kLine - 1) / kLine - 1;
    if (c >= kClasses) {
      ::operator delete(p);
      return;
    }
    auto* b = static_cast<Block*>(p);
    b->next = free[c];
    free[c] = b;
  }
};
FramePool& Pool() {
  static FramePool pool;
  return pool;
}
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) { return Pool().Allocate(size); }
void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept { Pool().Free(frame, size); }

RoutineScheduler::RoutineScheduler() { slots_.emplace_back(); }

RoutineScheduler::~RoutineScheduler() {
  StopAll();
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
    slots_.emplace_back();
  }
  RoutineEntry& e = root.promise().state;
  e.root = root;
  e.top = root;
  e.owner = owner;
  e.index = index;
  root.promise().entry = &e;
  slots_[index].entry = &e;
  const RoutineHandle handle{index, slots_[index].generation};
  // Started during a walk: joins the list after it, so the walk's view stays fixed.
  (walking_ ? started_ : active_).push_back(&e);
  ++live_;
  Resume(e);
  return handle;
}

void RoutineScheduler::Resume(RoutineEntry& e) {
  const RoutineEntry* previous = running_;
  running_ = &e;
  e.top.resume();
  running_ = previous;
  if (e.finished) Release(e);
}

void RoutineScheduler::Release(RoutineEntry& e) {
  if (!e.root) return;
  if (running_ == &e) {
    // Stopped from inside itself: the frame is still executing; end it after it suspends
    // (its next wait is ignored: Release runs right after the resume returns).
    e.finished = true;
    return;
  }
  e.finished = true;
  e.wait = WaitKind::None;
  e.predicate.reset();
  Slot& slot = slots_[e.index];
  slot.entry = nullptr;
  ++slot.generation;
  released_.push_back(e.index);
  dying_.push_back(e.root);
  e.root = nullptr;
  --live_;
  if (!walking_ && !running_) Compact();
}

void RoutineScheduler::Walk(bool endOfFrame) {
  // One pass over the routines that existed when the walk began. A routine that begins a
  // new wait while resumed is not ready again in the same walk: frame-based waits need a
  // frame later than the one they began in, and each entry is visited once.
  const std::int64_t frame = Time::frameCount();
  const double time = Time::timeAsDouble();
  const double unscaled = Time::unscaledTimeAsDouble();
  const std::size_t n = active_.size();
  RoutineEntry* const* const list = active_.data();  // stable: nothing is added during the walk
  walk_.CheckEdit("routines are resumed from inside a routine walk");
  walking_ = true;
  {
  WalkGuard::Scope walkScope(walk_);
  for (std::size_t i = 0; i < n; ++i) {
    RoutineEntry& e = *list[i];
    bool ready = false;  // a finished routine waits on nothing (WaitKind::None)
    if (e.wait == WaitKind::NextFrame) [[likely]] {
      ready = !endOfFrame && frame > e.frame;
    } else switch (e.wait) {
      case WaitKind::Seconds: ready = !endOfFrame && frame > e.frame && time >= e.until; break;
      case WaitKind::RealSeconds: ready = !endOfFrame && frame > e.frame && unscaled >= e.until; break;
      case WaitKind::Until: ready = !endOfFrame && frame > e.frame && e.predicate && *e.predicate && (*e.predicate)(); break;
      case WaitKind::EndOfFrame: ready = endOfFrame; break;
      case WaitKind::Timer: ready = endOfFrame && unscaled >= e.until; break;
      default: break;
    }
    if (ready) {
      // Resume, inlined: this is the hot path. The routine's next wait overwrites e.wait;
      // one that ends instead is released below, which clears it.
      running_ = &e;
      e.top.resume();
      running_ = nullptr;
      if (e.finished) Release(e);
    }
  }
  }
  walking_ = false;
  if (!started_.empty()) {
    active_.insert(active_.end(), started_.begin(), started_.end());
    started_.clear();
  }
  Compact();
}

void RoutineScheduler::Compact() {
  if (dying_.empty()) return;
  walk_.CheckEdit("the routine list is compacted while it is walked");
  auto finished = [](const RoutineEntry* e) { return e->finished; };
  std::erase_if(active_, finished);
  std::erase_if(started_, finished);
  // Destroying a frame may stop other routines (a local's destructor); keep going until
  // nothing is left to destroy.
  while (!dying_.empty()) {
    auto frames = std::move(dying_);
    dying_.clear();
    for (auto h : frames) h.destroy();  // destroys nested routines too: each frame owns its child
    std::erase_if(active_, finished);
    std::erase_if(started_, finished);
  }
  free_.insert(free_.end(), released_.begin(), released_.end());
  released_.clear();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (handle.index == 0 || handle.index >= slots_.size()) return;
  Slot& slot = slots_[handle.index];
  if (slot.generation != handle.generation || !slot.entry) return;
  Release(*slot.entry);
}

void RoutineScheduler::StopOwner(const void* owner) {
  if (!owner) return;
  const bool wasWalking = walking_;
  walking_ = true;  // hold compaction until the loop below is done with the list
  for (auto* list : {&active_, &started_})
    for (RoutineEntry* e : *list)
      if (!e->finished && e->owner == owner) Release(*e);
  walking_ = wasWalking;
  if (!walking_ && !running_) Compact();
}

void RoutineScheduler::StopAll() {
  const bool wasWalking = walking_;
  walking_ = true;
  for (auto* list : {&active_, &started_})
    for (RoutineEntry* e : *list)
      if (!e->finished) Release(*e);
  walking_ = wasWalking;
  if (!walking_) {
    const RoutineEntry* r = running_;
    running_ = nullptr;
    Compact();
    running_ = r;
  }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  if (handle.index == 0 || handle.index >= slots_.size()) return false;
  const Slot& slot = slots_[handle.index];
  return slot.generation == handle.generation && slot.entry && !slot.entry->finished;
}

RoutineScheduler* RoutineScheduler::Current() {
  Context* c = Context::Current();
  return c ? c->routines : nullptr;
}

bool RoutineHandle::IsRunning() const {
  auto* s = RoutineScheduler::Current();
  return s && s->IsRunning(*this);
}

void RoutineHandle::Stop() const {
  if (auto* s = RoutineScheduler::Current()) s->Stop(*this);
}

}  // namespace Engine
