// Proves that stepping running tweens never touches the heap. The counting allocation functions
// of support/AllocationCounter.h replace the global ones for the whole test program.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/object/Object.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "support/AllocationCounter.h"
#include "support/ContextFixture.h"

using Engine::Testing::g_allocations;
using Engine::Testing::g_countAllocations;

namespace Engine {
namespace {

struct Probe : Object {};

std::size_t AllocationsDuring(TweenManager& manager, int updates, float dt) {
  g_allocations = 0;
  g_countAllocations = true;
  for (int i = 0; i < updates; ++i) manager.Update(dt, dt);
  g_countAllocations = false;
  return g_allocations;
}

TEST(TweenAllocation, SteppingRunningTweensDoesNotAllocate) {
  Testing::TestContext engine;
  TweenManager& manager = *engine.context.tweens;
  Probe probe;
  std::vector<float> targets(200, 0.0f);
  float sum = 0;
  int updates = 0, completed = 0, fired = 0;

  for (float& f : targets) Tweens::To(&f, 1.0f, 0.3f).SetLoops(-1, LoopType::Yoyo).SetTarget(&probe);
  for (int i = 0; i < 50; ++i)
    Tweens::To(0.0f, 1.0f, 0.2f + 0.01f * i, [&](float v) { sum += v; })
        .SetEase(static_cast<Ease>(i % kEaseCount))
        .OnUpdate([&] { ++updates; })
        .OnComplete([&] { ++completed; });  // these finish inside the measured window
  Tweens::To(Vector3::zero(), Vector3::one(), 0.5f, [&](Vector3 v) { sum += v.x; }).SetUpdate(true);
  Tweens::To(Color::black(), Color::white(), 0.5f, [&](Color c) { sum += c.r; }).SetLoops(-1);
  Tweens::DelayedCall(0.3f, [&] { ++fired; });
  Tweens::DelayedCall(0.3f, [&] { ++fired; }, true);

  manager.Update(0.0f, 0.0f);  // the first Update moves the new tweens into place
  EXPECT_EQ(AllocationsDuring(manager, 20, 0.05f), 0u);
  EXPECT_EQ(completed, 50);
  EXPECT_EQ(fired, 2);
  EXPECT_GT(updates, 0);
  EXPECT_EQ(manager.ActiveCount(), targets.size() + 1);

  // The counter itself works.
  g_allocations = 0;
  g_countAllocations = true;
  ::operator delete(::operator new(16));
  g_countAllocations = false;
  EXPECT_EQ(g_allocations, 1u);
}

}  // namespace
}  // namespace Engine
