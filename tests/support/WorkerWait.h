#pragma once
// Bounded waits for results of worker threads: calls `step` (a frame, or a drain of the
// main-thread queue) until `done` holds, giving the workers the processor between steps,
// for at most `limit` of wall time. The answer says whether done came; no test relies on
// how long it took.
#include <chrono>
#include <thread>

namespace Engine::Testing {

template <class Step, class Done>
bool StepUntil(Step step, Done done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    step();
    std::this_thread::yield();
  }
  return true;
}

}  // namespace Engine::Testing
