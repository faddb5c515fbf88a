#pragma once
// One reachability probe on a WebSystem thread: a TCP connection attempt (name lookup,
// then a non-blocking connect polled in short slices so that Abort takes effect soon),
// closed at once. Its answer is applied to the shared state on the main thread.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/web/ReachabilityState.h"
#include "platform/web/WebJob.h"

namespace Engine {

class ReachabilityProbe final : public WebJob {
 public:
  ReachabilityProbe(std::shared_ptr<ReachabilityState> state, double timeoutSeconds)
      : state_(std::move(state)), host_(state_->host), port_(state_->port), target_(state_->target),
        timeoutSeconds_(timeoutSeconds) {}

  void Run(MainThreadQueue& mainThread) override;
  void Abort() override { aborted_ = true; }

  // The attempt itself (any thread): true when a connection was made within the timeout.
  static bool Connect(const std::string& host, int port, double timeoutSeconds, const std::atomic<bool>* abort);

 private:
  std::shared_ptr<ReachabilityState> state_;  // its state is read and written on the main thread only
  std::string host_;
  int port_;
  std::uint64_t target_;
  double timeoutSeconds_;
  std::atomic<bool> aborted_{false};
};

}  // namespace Engine
