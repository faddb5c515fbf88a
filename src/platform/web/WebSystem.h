#pragma once
// The network side of one engine run (the current context's): runs each WebJob on a thread
// of its own, so that several transfers proceed at once and none blocks a frame; results
// come back through the main-thread queue. Jobs whose thread has ended are reaped at the
// next launch. When the run ends, every job still in flight is aborted and its thread
// joined before the queue goes, so nothing posts to a queue that is gone. Main thread only.
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/web/ReachabilityState.h"
#include "platform/web/WebJob.h"

namespace Engine {

class MainThreadQueue;

class WebSystem {
 public:
  explicit WebSystem(MainThreadQueue& mainThread) : mainThread_(mainThread) {}
  ~WebSystem();
  WebSystem(const WebSystem&) = delete;
  WebSystem& operator=(const WebSystem&) = delete;

  // The current context's, or null (no context, or one built without it).
  static WebSystem* Current();

  void Launch(std::shared_ptr<WebJob> job);
  // Jobs whose thread has not been reaped yet (running, or ended since the last launch).
  std::size_t InFlight() const { return workers_.size(); }
  // What the reachability probes found (NetworkReachability reads it).
  const std::shared_ptr<ReachabilityState>& reachability() const { return reachability_; }

 private:
  struct Worker {
    std::thread thread;
    std::shared_ptr<WebJob> job;
    std::shared_ptr<bool> ended;  // written by the worker under endedMutex_
  };
  void Reap();

  MainThreadQueue& mainThread_;
  std::vector<Worker> workers_;
  std::shared_ptr<std::mutex> endedMutex_ = std::make_shared<std::mutex>();
  std::shared_ptr<ReachabilityState> reachability_ = std::make_shared<ReachabilityState>();
};

}  // namespace Engine
