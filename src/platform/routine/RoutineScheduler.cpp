#include "platform/routine/RoutineScheduler.h"

#include <algorithm>
#include <optional>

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

// ---- TimeQueue: a binary heap of due times ----------------------------------------------

namespace {
// Heap order for std::push_heap and friends: the earliest due (then first started) on top.
template <typename Node>
bool Later(const Node& a, const Node& b) {
  return a.until > b.until || (a.until == b.until && a.seq > b.seq);
}
}  // namespace

void RoutineScheduler::TimeQueue::Push(const TimeNode& node) {
  heap.push_back(node);
  std::push_heap(heap.begin(), heap.end(), Later<TimeNode>);
}

RoutineScheduler::TimeNode RoutineScheduler::TimeQueue::Pop() {
  std::pop_heap(heap.begin(), heap.end(), Later<TimeNode>);
  TimeNode node = heap.back();
  heap.pop_back();
  return node;
}

// ---- RoutineScheduler ----------------------------------------------------------------------

RoutineScheduler::RoutineScheduler() { slots_.emplace_back(); }

RoutineScheduler::~RoutineScheduler() { StopAll(); }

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
  e.seq = nextSeq_++;
  root.promise().entry = &e;
  slots_[index].entry = &e;
  const RoutineHandle handle{index, slots_[index].generation};
  Link(e);
  ++live_;
  const RoutineEntry* previous = running_;
  running_ = &e;
  e.top.resume();
  running_ = previous;
  if (e.finished) Release(e);
  else Place(e, true);
  return handle;
}

void RoutineScheduler::Link(RoutineEntry& e) {
  if (!e.owner) return;
  auto [it, added] = owners_.try_emplace(e.owner, Owned{&e, &e});
  if (!added) {
    e.ownerPrev = it->second.last;
    it->second.last->ownerNext = &e;
    it->second.last = &e;
  }
  e.linked = true;
}

void RoutineScheduler::Unlink(RoutineEntry& e) {
  if (!e.linked) return;
  e.linked = false;
  if (e.ownerPrev && e.ownerNext) {
    e.ownerPrev->ownerNext = e.ownerNext;
    e.ownerNext->ownerPrev = e.ownerPrev;
  } else {
    auto it = owners_.find(e.owner);
    if (e.ownerPrev) {
      e.ownerPrev->ownerNext = nullptr;
      it->second.last = e.ownerPrev;
    } else if (e.ownerNext) {
      e.ownerNext->ownerPrev = nullptr;
      it->second.first = e.ownerNext;
    } else {
      owners_.erase(it);
    }
  }
  e.ownerPrev = e.ownerNext = nullptr;
}

void RoutineScheduler::Append(WaitList& list, RoutineWhere where, RoutineEntry& e) {
  e.where = where;
  e.pos = static_cast<std::uint32_t>(list.items.size());
  list.items.push_back(&e);
  if (e.seq < list.lastSeq) list.sorted = false;
  else list.lastSeq = e.seq;
}

void RoutineScheduler::Place(RoutineEntry& e, bool started) {
  RoutineWhere target;
  switch (e.wait) {
    case WaitKind::NextFrame:
    case WaitKind::Until: target = RoutineWhere::Frame; break;
    case WaitKind::EndOfFrame: target = RoutineWhere::EndOfFrame; break;
    case WaitKind::Seconds: Queue(scaled_, RoutineWhere::Scaled, e); return;
    case WaitKind::RealSeconds: Queue(real_, RoutineWhere::Real, e); return;
    case WaitKind::Timer: Queue(timers_, RoutineWhere::Timer, e); return;
    default: e.where = RoutineWhere::None; return;
  }
  if (started && walking_ == target) {
    // The walk's view stays fixed: it joins the list once the walk is over.
    e.where = RoutineWhere::Started;
    started_.push_back(&e);
    return;
  }
  Append(target == RoutineWhere::Frame ? frame_ : endOfFrame_, target, e);
}

void RoutineScheduler::Release(RoutineEntry& e) {
  if (!e.root) return;
  Unlink(e);
  if (running_ == &e) {
    // Stopped from inside itself: the frame is still executing; end it after it suspends
    // (its next wait is ignored: Release runs right after the resume returns).
    e.finished = true;
    return;
  }
  e.finished = true;
  e.wait = WaitKind::None;
  e.predicate.reset();
  switch (e.where) {
    case RoutineWhere::Frame:
    case RoutineWhere::EndOfFrame:
      if (walking_ == e.where) releasedInWalk_ = true;  // the walk drops it
      else (e.where == RoutineWhere::Frame ? frame_ : endOfFrame_).items[e.pos] = &Stopped();
      break;
    case RoutineWhere::Scaled: ++scaled_.stale; break;
    case RoutineWhere::Real: ++real_.stale; break;
    case RoutineWhere::Timer: ++timers_.stale; break;
    default: break;  // due or just started: the walk skips finished routines
  }
  const RoutineWhere was = e.where;
  e.where = RoutineWhere::None;
  Slot& slot = slots_[e.index];
  slot.entry = nullptr;
  ++slot.generation;
  if (was == RoutineWhere::Scaled) Prune(scaled_);
  else if (was == RoutineWhere::Real) Prune(real_);
  else if (was == RoutineWhere::Timer) Prune(timers_);
  released_.push_back(e.index);
  dying_.push_back(e.root);
  e.root = nullptr;
  --live_;
  if (CanCompact()) Compact();
}

void RoutineScheduler::Tidy(WaitList& list) {
  std::erase(list.items, &Stopped());
  // Late joiners come in runs that are in order among themselves (one walk's worth): a
  // merge puts one such run in place in linear time.
  auto bySeq = [](const RoutineEntry* a, const RoutineEntry* b) { return a->seq < b->seq; };
  auto middle = std::is_sorted_until(list.items.begin(), list.items.end(), bySeq);
  if (std::is_sorted(middle, list.items.end(), bySeq))
    std::inplace_merge(list.items.begin(), middle, list.items.end(), bySeq);
  else
    std::stable_sort(list.items.begin(), list.items.end(), bySeq);
  for (std::size_t i = 0; i < list.items.size(); ++i) list.items[i]->pos = static_cast<std::uint32_t>(i);
  list.lastSeq = list.items.empty() ? 0 : list.items.back()->seq;
  list.sorted = true;
}

void RoutineScheduler::Queue(TimeQueue& queue, RoutineWhere where, RoutineEntry& e) {
  e.where = where;
  queue.Push({e.until, e.seq, e.index, slots_[e.index].generation});
}

RoutineEntry* RoutineScheduler::Live(const TimeNode& node) const {
  const Slot& slot = slots_[node.index];
  return slot.generation == node.generation ? slot.entry : nullptr;
}

void RoutineScheduler::Prune(TimeQueue& queue) {
  // Rebuilt once most of it is stopped: a cost per stop that stays constant on average,
  // and a queue that never grows beyond twice its live routines.
  if (queue.stale < 64 || queue.stale * 2 < queue.heap.size()) return;
  std::erase_if(queue.heap, [this](const TimeNode& n) { return !Live(n); });
  std::make_heap(queue.heap.begin(), queue.heap.end(), Later<TimeNode>);
  queue.stale = 0;
}

void RoutineScheduler::CollectDue(TimeQueue& queue, double now, std::int64_t frame, bool frameRule) {
  while (!queue.heap.empty() && queue.heap.front().until <= now) {
    const TimeNode node = queue.Pop();
    RoutineEntry* e = Live(node);
    if (!e) {
      --queue.stale;
      continue;
    }
    if (frameRule && e->frame >= frame) {
      held_.push_back(node);  // a wait needs a frame later than the one it began in
    } else {
      e->where = RoutineWhere::Due;
      due_.push_back(e);
    }
  }
  for (const TimeNode& node : held_) queue.Push(node);
  held_.clear();
}

template <RoutineWhere phase, bool due>
inline bool RoutineScheduler::Visit(RoutineEntry& e, std::int64_t frame) {
  if constexpr (!due && phase == RoutineWhere::Frame) {  // the end-of-frame list holds end-of-frame waits only
    if (e.wait == WaitKind::NextFrame) [[likely]] {
      if (frame <= e.frame) return true;
    } else {
      if (frame <= e.frame || !e.predicate || !*e.predicate) return true;
      // The condition runs as part of its routine: if it stops the routine, the stop waits
      // until it has returned (it lives in the routine's state).
      running_ = &e;
      const bool ready = (*e.predicate)();
      running_ = nullptr;
      if (e.finished) [[unlikely]] {
        Release(e);
        return false;
      }
      if (!ready) return true;
    }
  }
  running_ = &e;
  e.top.resume();
  running_ = nullptr;
  if (e.finished) [[unlikely]] {
    Release(e);
    return false;
  }
  if constexpr (phase == RoutineWhere::Frame) {
    if (e.wait == WaitKind::NextFrame || e.wait == WaitKind::Until) [[likely]] return true;
  } else {
    if (e.wait == WaitKind::EndOfFrame) return true;
  }
  Place(e, false);
  return false;
}

RoutineEntry& RoutineScheduler::Stopped() {
  static RoutineEntry stopped = [] {
    RoutineEntry e;
    e.finished = true;
    return e;
  }();
  return stopped;
}

void RoutineScheduler::ResumeFrame() { Walk<RoutineWhere::Frame>(); }

void RoutineScheduler::ResumeEndOfFrame() { Walk<RoutineWhere::EndOfFrame>(); }

template <RoutineWhere phase>
void RoutineScheduler::Walk() {
  // One pass over the routines waiting when the walk began, in start order. A routine that
  // begins a new wait while resumed is not ready again in the same walk: frame-based waits
  // need a frame later than the one they began in, and each routine is visited once.
  constexpr bool endOfFrame = phase == RoutineWhere::EndOfFrame;
  walk_.CheckEdit("routines are resumed from inside a routine walk");
  std::optional<WalkGuard::Scope> walkScope(std::in_place, walk_);
  WaitList& list = endOfFrame ? endOfFrame_ : frame_;
  const std::int64_t frame = Time::frameCount();
  if constexpr (endOfFrame) {
    CollectDue(timers_, Time::unscaledTimeAsDouble(), frame, false);
  } else {
    CollectDue(scaled_, Time::timeAsDouble(), frame, true);
    CollectDue(real_, Time::unscaledTimeAsDouble(), frame, true);
  }
  if (due_.size() > 1)
    std::sort(due_.begin(), due_.end(), [](const RoutineEntry* a, const RoutineEntry* b) { return a->seq < b->seq; });
  if (!list.sorted) Tidy(list);
  walking_ = phase;
  // While it is walked, the list is written only by the walk: a routine that waits on it
  // again is kept, others are filed elsewhere, and routines started meanwhile join after.
  if (due_.empty()) {
    // Nothing else joins: the list is compacted in place.
    std::vector<RoutineEntry*>& items = list.items;
    const std::size_t n = items.size();
    std::size_t w = 0;
    for (std::size_t i = 0; i < n; ++i) {
      RoutineEntry* e = items[i];
      // A stopped routine (or the stand-in left where one was) waits on nothing: dropped here.
      if (e->wait == WaitKind::None) [[unlikely]] continue;
      if (Visit<phase, false>(*e, frame)) {
        if (w != i) {
          items[w] = e;
          e->pos = static_cast<std::uint32_t>(w);
        }
        ++w;
      }
    }
    items.resize(w);
  } else {
    // Time waits that came due are merged in by start order.
    walkIn_.swap(list.items);
    list.items.clear();
    list.items.reserve(walkIn_.size() + due_.size());
    auto keep = [&list](RoutineEntry& e) {
      e.where = phase;
      e.pos = static_cast<std::uint32_t>(list.items.size());
      list.items.push_back(&e);
    };
    std::size_t j = 0;
    for (RoutineEntry* e : walkIn_) {
      if (e->wait == WaitKind::None) continue;
      while (j < due_.size() && due_[j]->seq < e->seq) {
        RoutineEntry& d = *due_[j++];
        if (!d.finished && Visit<phase, true>(d, frame)) keep(d);
      }
      if (!e->finished && Visit<phase, false>(*e, frame)) keep(*e);  // may be stopped by one due before it
    }
    while (j < due_.size()) {
      RoutineEntry& d = *due_[j++];
      if (!d.finished && Visit<phase, true>(d, frame)) keep(d);
    }
  }
  list.lastSeq = list.items.empty() ? 0 : list.items.back()->seq;
  due_.clear();
  walkIn_.clear();
  walking_ = RoutineWhere::None;
  if (releasedInWalk_) {
    releasedInWalk_ = false;
    std::erase_if(list.items, [](const RoutineEntry* e) { return e->finished; });
    for (std::size_t i = 0; i < list.items.size(); ++i) list.items[i]->pos = static_cast<std::uint32_t>(i);
    list.lastSeq = list.items.empty() ? 0 : list.items.back()->seq;
  }
  if (!started_.empty()) {
    if (started_.size() > 1)
      std::stable_sort(started_.begin(), started_.end(),
                       [](const RoutineEntry* a, const RoutineEntry* b) { return a->seq < b->seq; });
    for (RoutineEntry* e : started_)
      if (!e->finished) Append(list, phase, *e);
    started_.clear();
  }
  walkScope.reset();
  if (CanCompact()) Compact();
}

void RoutineScheduler::Compact() {
  if (compacting_) return;
  walk_.CheckEdit("the routine list is compacted while it is walked");
  compacting_ = true;
  // Destroying a frame may stop other routines (a local's destructor); keep going until
  // nothing is left to destroy.
  while (!dying_.empty()) {
    std::swap(dying_, destroying_);
    for (auto h : destroying_) h.destroy();  // destroys nested routines too: each frame owns its child
    destroying_.clear();
  }
  free_.insert(free_.end(), released_.begin(), released_.end());
  released_.clear();
  compacting_ = false;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (handle.index == 0 || handle.index >= slots_.size()) return;
  Slot& slot = slots_[handle.index];
  if (slot.generation != handle.generation || !slot.entry) return;
  Release(*slot.entry);
}

void RoutineScheduler::StopOwner(const void* owner) {
  if (!owner) return;
  auto it = owners_.find(owner);
  if (it == owners_.end()) return;
  ++holding_;  // destroy the frames once, after the loop
  RoutineEntry* e = it->second.first;
  while (e) {
    RoutineEntry* next = e->ownerNext;
    Release(*e);  // unlinks it; the rest of the list stays linked
    e = next;
  }
  --holding_;
  if (CanCompact()) Compact();
}

void RoutineScheduler::StopAll() {
  ++holding_;
  for (std::size_t i = 1; i < slots_.size(); ++i)
    if (RoutineEntry* e = slots_[i].entry; e && !e->finished) Release(*e);
  --holding_;
  if (walking_ == RoutineWhere::None && !holding_) {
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
