#pragma once
// Wraps a parameterless callback as a batched update handler with start and stop calls. Not
// an operating-system thread: the callback runs in the scheduler's per-frame step. The owner
// keeps it alive while it runs; destroying it stops it. A stop that comes before the
// scheduler has applied the start (same frame) still stops it: it is never called, and it
// withdraws itself at its first turn. Main thread only.
#include <functional>

#include "core/scheduling/IBatchedUpdateHandler.h"

namespace com::brenhal::core {

class BatchedUpdateThread : public IBatchedUpdateHandler {
 public:
  explicit BatchedUpdateThread(std::function<void()> Update);
  BatchedUpdateThread(const BatchedUpdateThread&) = delete;
  BatchedUpdateThread& operator=(const BatchedUpdateThread&) = delete;

  // True between StartUpdate and StopUpdate.
  bool IsUpdateThreadRunning() const { return _isUpdateThreadRunning; }
  // Registers with BatchedUpdate::Instance to be called every batchInterval frames; logs an
  // error and stays stopped when there is no scheduler.
  void StartUpdate(int batchInterval);
  void StopUpdate();

  void OnBatchedUpdate() override;

 private:
  bool _isUpdateThreadRunning = false;
  std::function<void()> _update;
};

}  // namespace com::brenhal::core
