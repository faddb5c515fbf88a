#pragma once
// Owns every running routine of the world and resumes them at their points of the frame.
//
// Routines waiting on the frame (next frame, conditions) sit in the frame list, end-of-frame
// waits in the end-of-frame list, and time waits in three queues keyed on their due time
// (scaled seconds, real seconds, and timers resumed at the end of a frame): a routine whose
// time has not come costs nothing per frame. Within one walk, routines resume in the order
// they were started, whatever they wait on. Each owner's routines are linked together, so
// stopping an owner costs what it has.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/context/WalkGuard.h"
#include "platform/routine/Routine.h"

namespace Engine {

class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // The current context's (its world's), or null.
  static RoutineScheduler* Current();

  // Runs the routine up to its first wait and keeps it if it is not finished yet.
  // owner: the component it belongs to (StopOwner ends it), or null.
  RoutineHandle Start(Routine routine, const void* owner);

  // Phase 4 of the frame: next-frame, seconds and condition waits begun before this frame.
  void ResumeFrame();
  // Phase 7: end-of-frame waits, and timer waits whose time has come.
  void ResumeEndOfFrame();

  void Stop(RoutineHandle handle);
  void StopOwner(const void* owner);
  void StopAll();
  bool IsRunning(RoutineHandle handle) const;
  std::size_t Count() const { return live_; }

 private:
  struct Slot {
    RoutineEntry* entry = nullptr;
    std::uint32_t generation = 1;
  };
  // A queue of routines waiting on a time, earliest due first (ties: first started). The
  // keys live in the queue, so ordering it touches no routine. A stopped routine's node
  // stays until it comes up or the queue is pruned (when most of it is stopped), so that
  // stopping costs nothing here; nodes name their routine by slot and generation.
  struct TimeNode {
    double until;
    std::uint64_t seq;
    std::uint32_t index, generation;
  };
  struct TimeQueue {
    std::vector<TimeNode> heap;
    std::size_t stale = 0;
    void Push(const TimeNode& node);
    TimeNode Pop();
  };

  // Routines waiting on something checked at one point of the frame, first started first
  // (sorted before a walk when a late joiner broke that order). One stopped outside a walk
  // leaves Stopped() in its place (it waits on nothing), dropped by the next walk.
  struct WaitList {
    std::vector<RoutineEntry*> items;
    std::uint64_t lastSeq = 0;
    bool sorted = true;
  };

  void Release(RoutineEntry& e);
  void Link(RoutineEntry& e);
  void Unlink(RoutineEntry& e);
  // Puts a routine that just began a wait where that wait is served. started: it was just
  // started (during a walk it joins the walked list only after the walk).
  void Place(RoutineEntry& e, bool started);
  static void Append(WaitList& list, RoutineWhere where, RoutineEntry& e);
  template <RoutineWhere phase>
  void Walk();
  // Resumes one routine of the walk if it is ready (due: its time has come). True when it
  // stays in (or joins) the walked list; otherwise it ended or was filed under its next wait.
  template <RoutineWhere phase, bool due>
  bool Visit(RoutineEntry& e, std::int64_t frame);
  void Queue(TimeQueue& queue, RoutineWhere where, RoutineEntry& e);
  void CollectDue(TimeQueue& queue, double now, std::int64_t frame, bool frameRule);
  void Prune(TimeQueue& queue);
  RoutineEntry* Live(const TimeNode& node) const;
  static void Tidy(WaitList& list);
  static RoutineEntry& Stopped();
  void Compact();
  bool CanCompact() const { return walking_ == RoutineWhere::None && !running_ && !holding_; }

  std::vector<Slot> slots_;          // handles name a slot; index 0 is "none"
  std::vector<std::uint32_t> free_;
  WaitList frame_;       // next-frame and condition waits
  WaitList endOfFrame_;  // end-of-frame waits
  TimeQueue scaled_, real_, timers_;
  // When due time waits join a walk, it reads the list it serves from here and rebuilds the
  // list as it goes; the storage of both is kept from frame to frame.
  std::vector<RoutineEntry*> walkIn_;
  std::vector<RoutineEntry*> due_;      // time waits due in this walk, first started first
  std::vector<TimeNode> held_;          // due in time but begun in this frame
  std::vector<RoutineEntry*> started_;  // started during a walk, waiting on the walked list
  struct Owned {
    RoutineEntry* first;
    RoutineEntry* last;
  };
  std::unordered_map<const void*, Owned> owners_;
  // Stopped routines: their frames are destroyed only when no walk or resume is running,
  // so that nothing touches a destroyed frame.
  std::vector<std::coroutine_handle<>> dying_, destroying_;
  std::vector<std::uint32_t> released_;
  std::uint64_t nextSeq_ = 1;
  std::size_t live_ = 0;
  const RoutineEntry* running_ = nullptr;  // being resumed: a Stop() from inside is deferred
  RoutineWhere walking_ = RoutineWhere::None;  // the list being walked, if any
  bool releasedInWalk_ = false;  // a routine of the walked list was stopped during the walk
  int holding_ = 0;              // compaction held while a stop loop runs
  bool compacting_ = false;
  WalkGuard walk_;
};

}  // namespace Engine
