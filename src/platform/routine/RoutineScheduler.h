#pragma once
// Owns every running routine of the world and resumes them at their points of the frame.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/routine/Routine.h"

namespace Engine {

class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  static RoutineScheduler* Current() { return current_; }
  static void SetCurrent(RoutineScheduler* scheduler) { current_ = scheduler; }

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
  std::size_t Count() const { return active_.size(); }

 private:
  void Resume(std::uint32_t index);
  void Release(std::uint32_t index);
  void Walk(bool endOfFrame);
  void Compact();

  RoutineEntry& Slot(std::uint32_t index) { return chunks_[index >> kChunkBits][index & (kChunkSize - 1)]; }
  const RoutineEntry& Slot(std::uint32_t index) const { return chunks_[index >> kChunkBits][index & (kChunkSize - 1)]; }
  static constexpr std::uint32_t kChunkBits = 8;
  static constexpr std::uint32_t kChunkSize = 1u << kChunkBits;
  // Entries live in fixed chunks: their addresses stay put (each routine points at its own)
  // and neighbours share cache lines.
  std::vector<std::unique_ptr<RoutineEntry[]>> chunks_;
  std::uint32_t slotCount_ = 0;
  std::vector<std::uint32_t> free_;
  std::vector<RoutineEntry*> active_;
  std::vector<std::uint32_t> released_;  // freed slots waiting for Compact
  bool walking_ = false;
  std::int64_t running_ = -1;  // slot being resumed, so that Stop() from inside is deferred
  bool needsCompact_ = false;
  static inline RoutineScheduler* current_ = nullptr;
};

}  // namespace Engine
