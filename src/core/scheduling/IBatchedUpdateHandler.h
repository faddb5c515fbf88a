#pragma once
// Something the batched update scheduler calls every N frames (see BatchedUpdate). Handlers
// are registered by address and compared by identity. A handler that is destroyed while
// registered or pending is forgotten by the scheduler at once, so it is never called after
// its destruction.
struct IBatchedUpdateHandler {
  IBatchedUpdateHandler() = default;
  IBatchedUpdateHandler(const IBatchedUpdateHandler&) = default;
  IBatchedUpdateHandler& operator=(const IBatchedUpdateHandler&) = default;
  virtual ~IBatchedUpdateHandler();
  virtual void OnBatchedUpdate() = 0;
};
