/*
 * Forwards the scheduler's calls to a stored callback, gated by a flag that starting and stopping
 * change at once, while the scheduler applies the matching requests in its next frame.
 */
#include "core/scheduling/BatchedUpdateThread.h"

#include <utility>

#include "core/scheduling/BatchedUpdate.h"
#include "platform/log/Log.h"

namespace com::brenhal::core {

BatchedUpdateThread::BatchedUpdateThread(std::function<void()> Update) : _update(std::move(Update)) {}

void BatchedUpdateThread::StartUpdate(int batchInterval) {
  BatchedUpdate* scheduler = BatchedUpdate::Instance.get();
  if (!scheduler) {
    Engine::Log::Error("BatchedUpdateThread : there is no BatchedUpdate to register with; not started");
    return;
  }
  scheduler->RegisterToBatchedUpdate(this, batchInterval);
  _isUpdateThreadRunning = true;
}

void BatchedUpdateThread::StopUpdate() {
  // Lowered first, and even without a scheduler, so the callback stays silent although the
  // scheduler may still call this handler.
  _isUpdateThreadRunning = false;
  if (BatchedUpdate* scheduler = BatchedUpdate::Instance.get()) scheduler->UnregisterFromBatchedUpdate(this);
}

void BatchedUpdateThread::OnBatchedUpdate() {
  if (!_isUpdateThreadRunning) {
    // Stopped while its registration was still pending, when unregistering is not possible.
    StopUpdate();
    return;
  }
  if (_update) _update();
}

}  // namespace com::brenhal::core
