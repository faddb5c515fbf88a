#include "platform/thread/MainThreadQueue.h"

#include <utility>

namespace Engine {

void MainThreadQueue::Post(std::function<void()> work) {
  if (!work) return;
  std::lock_guard<std::mutex> lock(mutex_);
  posted_.push_back(std::move(work));
}

std::size_t MainThreadQueue::Drain() {
  if (draining_) return 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (posted_.empty()) return 0;
    running_.swap(posted_);
  }
  // Run outside the lock: work may post more (it waits for the next drain) and must not
  // stall the threads that are posting meanwhile.
  draining_ = true;
  const std::size_t ran = running_.size();
  for (auto& work : running_) work();
  running_.clear();
  draining_ = false;
  return ran;
}

std::size_t MainThreadQueue::pending() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return posted_.size();
}

}  // namespace Engine
