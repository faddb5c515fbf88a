// Proves that a frame with an enable and a disable merges the per-frame lists without
// touching the heap. The counting allocation functions of support/AllocationCounter.h
// replace the global ones for the whole test program.
#include <gtest/gtest.h>

#include <vector>

#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/World.h"
#include "support/AllocationCounter.h"
#include "support/ContextFixture.h"

using Engine::Testing::g_allocations;
using Engine::Testing::g_countAllocations;

namespace Engine {
namespace {

class Ticker : public Behaviour {
 public:
  int ticks = 0;
  void Update() override { ++ticks; }
  void LateUpdate() override { ++ticks; }
};

TEST(UpdateListAllocation, OneEnableAndOneDisableAFrameAllocateNothing) {
  Log::SetConsole(false);
  Testing::TestContext engine;
  World& world = *engine.context.world;
  std::vector<Ticker*> tickers;
  for (int i = 0; i < 2000; ++i) tickers.push_back(GameObject::Create("t")->AddComponent<Ticker>());
  world.RunStarts();
  auto frame = [&](int n) {
    // Off goes one from the front half, on comes one switched off in an earlier frame.
    Ticker* off = tickers[static_cast<std::size_t>((n * 7) % 1000)];
    Ticker* on = tickers[static_cast<std::size_t>(1000 + (n * 13) % 1000)];
    off->set_enabled(false);
    on->set_enabled(true);
    world.RunPhase(FramePhase::Update);
    world.RunPhase(FramePhase::LateUpdate);
  };
  for (int i = 1000; i < 2000; i += 2) tickers[static_cast<std::size_t>(i)]->set_enabled(false);
  for (int n = 0; n < 20; ++n) frame(n);  // the lists reach their working size
  g_allocations = 0;
  g_countAllocations = true;
  for (int n = 20; n < 220; ++n) frame(n);
  g_countAllocations = false;
  EXPECT_EQ(g_allocations, 0u);
  EXPECT_GT(tickers[1]->ticks, 0);
}

}  // namespace
}  // namespace Engine
