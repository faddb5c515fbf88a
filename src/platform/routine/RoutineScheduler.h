#pragma once
// Owns every running routine of the world and resumes them at their points of the frame.
#include <cstdint>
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

  // The current context's world's scheduler, or null.
  static RoutineScheduler* Current();

  // Runs the routine up to its first wait and keeps it if it is not finished yet.
  // owner: the component it belongs to (StopOwner ends it), or null.
  RoutineHandle Start(Routine routine, const void* owner);

  // Phase 4 of the frame: next-frame, seconds and condition waits begun before this frame.
  void ResumeFrame() { Walk(false); }
  // Phase 7: end-of-frame waits, and timer waits whose time has come.
  void ResumeEndOfFrame() { Walk(true); }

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
  void Resume(RoutineEntry& e);
  void Release(RoutineEntry& e);
  void Walk(bool endOfFrame);
  void Compact();

  std::vector<Slot> slots_;          // handles name a slot; index 0 is "none"
  std::vector<std::uint32_t> free_;
  std::vector<RoutineEntry*> active_;
  std::vector<RoutineEntry*> started_;  // started during a walk; joins active_ after it
  // Stopped routines: their frames are destroyed only after the active list has forgotten
  // them (Compact), so that a walk never touches a destroyed frame.
  std::vector<std::coroutine_handle<>> dying_;
  std::vector<std::uint32_t> released_;
  std::size_t live_ = 0;
  const RoutineEntry* running_ = nullptr;  // being resumed: a Stop() from inside is deferred
  bool walking_ = false;
  WalkGuard walk_;
};

}  // namespace Engine
