#pragma once
// One piece of network work that runs on a worker thread of the WebSystem: a transfer or a
// reachability probe. Run does the blocking work and hands its result to the main thread
// through the queue it is given (which outlives Run); Abort, called from any thread, makes
// a Run in progress return soon (its result then no longer matters).
namespace Engine {

class MainThreadQueue;

class WebJob {
 public:
  virtual ~WebJob() = default;
  virtual void Run(MainThreadQueue& mainThread) = 0;
  virtual void Abort() = 0;
};

}  // namespace Engine
