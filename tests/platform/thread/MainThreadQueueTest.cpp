// The main-thread queue: posts from real threads run on the draining thread, each thread's
// in the order it posted, and nothing posted during a drain runs in that drain.
#include <gtest/gtest.h>

#include <thread>
#include <utility>
#include <vector>

#include "platform/thread/MainThreadQueue.h"

using Engine::MainThreadQueue;

namespace {

TEST(MainThreadQueue, WorkFromManyThreadsRunsOnTheDrainingThreadInPostOrder) {
  constexpr int kThreads = 6;
  constexpr int kEach = 2000;
  MainThreadQueue queue;
  const auto main = std::this_thread::get_id();
  std::vector<std::pair<int, int>> ran;  // (thread, sequence), touched on the main thread only
  int offThread = 0;
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t)
    workers.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i)
        queue.Post([&, t, i] {
          if (std::this_thread::get_id() != main) ++offThread;
          ran.emplace_back(t, i);
        });
    });
  // Drained while the workers still post, as the frame loop would.
  std::size_t drained = 0;
  while (drained < std::size_t{kThreads} * kEach) {
    drained += queue.Drain();
    if (drained == 0) std::this_thread::yield();
  }
  for (auto& w : workers) w.join();
  EXPECT_EQ(queue.Drain(), 0u);
  EXPECT_EQ(offThread, 0);
  ASSERT_EQ(ran.size(), std::size_t{kThreads} * kEach);
  std::vector<int> next(kThreads, 0);
  for (const auto& [t, i] : ran) {
    ASSERT_EQ(i, next[static_cast<std::size_t>(t)]) << "thread " << t;
    ++next[static_cast<std::size_t>(t)];
  }
}

TEST(MainThreadQueue, WorkPostedDuringADrainWaitsForTheNextOne) {
  MainThreadQueue queue;
  std::vector<int> ran;
  queue.Post([&] {
    ran.push_back(1);
    queue.Post([&] { ran.push_back(3); });
    std::thread([&] { queue.Post([&] { ran.push_back(4); }); }).join();
    EXPECT_EQ(queue.Drain(), 0u);  // a drain inside a drain does nothing
  });
  queue.Post([&] { ran.push_back(2); });
  queue.Post(nullptr);  // empty work is not queued
  EXPECT_EQ(queue.pending(), 2u);
  EXPECT_EQ(queue.Drain(), 2u);
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_EQ(queue.pending(), 2u);
  EXPECT_EQ(queue.Drain(), 2u);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
}

}  // namespace
