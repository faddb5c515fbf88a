#pragma once
// Work handed to the main thread: worker threads (web transfer, reachability, the SDK's
// callbacks) post their results here, and the frame loop drains the queue once a frame at
// its one documented point (FrameLoop.h, end of frame). Owned by the Runtime; it must
// outlive every thread that posts to it (owners stop their threads before the run ends).
// Work still queued when the queue is destroyed is dropped unrun.
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace Engine {

class MainThreadQueue {
 public:
  // Any thread. The work runs on the main thread at the next drain, after everything posted
  // before it (from any thread) and before everything posted after it.
  void Post(std::function<void()> work);
  // Main thread. Runs, in order, the work posted before the call; work posted while it runs
  // (by that work or by other threads) waits for the next drain. Returns how many ran; a
  // drain called from inside work that a drain runs does nothing and returns 0.
  std::size_t Drain();
  // Work waiting for the next drain.
  std::size_t pending() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> posted_;
  std::vector<std::function<void()>> running_;  // swapped with posted_: storage is reused
  bool draining_ = false;                        // main thread only
};

}  // namespace Engine
