// Proves that playing, cross-fading and interrupting fades never touch the heap once an
// animator is bound. The counting allocation functions of support/AllocationCounter.h replace
// the global ones for the whole test program, which is why this test has a program of its own.
#include <gtest/gtest.h>

#include <string>

#include "AnimationFixture.h"
#include "support/AllocationCounter.h"

namespace Engine {
namespace {

class AnimatorAllocationTest : public Testing::AnimationFixture {};

TEST_F(AnimatorAllocationTest, PlayingAndCrossFadingDoNotAllocate) {
  Animator* a = MakeFighter();
  const std::string raise = "Raise", wave = "Wave";
  Frame(0);
  Testing::g_allocations = 0;
  Testing::g_countAllocations = true;
  for (int i = 0; i < 60; ++i) {
    if (i % 20 == 5) a->CrossFade(raise, 0.25f);
    if (i % 20 == 7) a->CrossFade(wave, 0.25f);  // interrupts the fade into Raise
    a->set_speed(i % 2 ? 1.0f : 0.5f);
    Frame(1.0f / 60);
  }
  Testing::g_countAllocations = false;
  EXPECT_EQ(Testing::g_allocations, 0u);
}

}  // namespace
}  // namespace Engine
