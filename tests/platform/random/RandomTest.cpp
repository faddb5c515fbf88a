/*
 * Fixes the behaviour of the Random generator: its raw output, its repeatability, the mapping from
 * bits to floats, and the ends of its float and int ranges. The generator's state is shared by all
 * static calls, so each test that draws numbers first calls InitState and does not depend on what
 * ran before. With the seeds fixed, the statistical checks give the same result on every run.
 * UnitFromBits and Lerp are checked on chosen inputs, without drawing.
 */
#include "platform/random/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

namespace Engine {
namespace {

TEST(RandomTest, GeneratorMatchesThePublishedPcg32Sequence) {
  // Outputs of the reference pcg32 demo for seed 42, stream 54: the same on every machine.
  Random::InitState(42);
  // The order counts as well as the values: one extra draw while seeding would shift the whole
  // list by a place.
  const std::array<std::uint32_t, 6> expected = {0xa15c02b7, 0x7b47f409, 0xba1d3330,
                                                 0x83d2f293, 0xbfa4784b, 0xcbed606e};
  for (std::uint32_t value : expected) EXPECT_EQ(Random::NextUInt32(), value);
}

TEST(RandomTest, SameSeedGivesTheSameMixedSequence) {
  auto draw = [](std::uint64_t seed) {
    Random::InitState(seed);
    std::vector<float> out;
    // Float, int and unit draws take turns on the same state, so a call that used up a varying
    // number of outputs would put all later values out of step.
    for (int i = 0; i < 200; ++i) {
      out.push_back(Random::Range(-5.0f, 5.0f));
      out.push_back(static_cast<float>(Random::Range(0, 7)));
      out.push_back(Random::value());
    }
    return out;
  };
  EXPECT_EQ(draw(7), draw(7));
  EXPECT_EQ(draw(Random::kDefaultSeed), draw(Random::kDefaultSeed));
  EXPECT_NE(draw(7), draw(8));
}

TEST(RandomTest, UnitMappingReachesExactlyZeroAndOne) {
  EXPECT_EQ(Random::UnitFromBits(0u), 0.0f);
  EXPECT_EQ(Random::UnitFromBits(0xFFu), 0.0f);  // only the top 24 bits count
  // Dropping the low 8 bits leaves 0xFFFFFF = 16777215, which has to give exactly 1. The same
  // holds for 0xFFFFFF00, while 0xFFFFFEFF leaves 16777214 and must stay below 1.
  EXPECT_EQ(Random::UnitFromBits(0xFFFFFFFFu), 1.0f);
  EXPECT_EQ(Random::UnitFromBits(0xFFFFFF00u), 1.0f);
  EXPECT_LT(Random::UnitFromBits(0xFFFFFEFFu), 1.0f);
  EXPECT_GT(Random::UnitFromBits(0x100u), 0.0f);

  struct Case {
    float min, max;
  };
  // Both ends must come back exactly, including for equal ends, reversed ends and widely different
  // magnitudes. In the last pair the two floats are direct neighbours, as floats from 2^24 up are
  // 2 apart.
  const Case cases[] = {{0.0f, 1.0f},       {0.1f, 0.7f},   {-3.3f, 1e7f},
                        {-1e-30f, 1e30f},   {5.0f, 5.0f},   {2.0f, -2.0f},
                        {16777216.0f, 16777218.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << " .. " << c.max);
    EXPECT_EQ(Random::Lerp(c.min, c.max, Random::UnitFromBits(0xFFFFFFFFu)), c.max);
    EXPECT_EQ(Random::Lerp(c.min, c.max, Random::UnitFromBits(0u)), c.min);
  }
}

TEST(RandomTest, FloatRangeStaysWithinBothEnds) {
  struct Case {
    float min, max;
  };
  const Case cases[] = {{0.0f, 1.0f}, {-1.0f, 1.0f}, {0.5f, 0.5f}, {10.0f, 1.0f}, {-1e-3f, 1e-3f}};
  Random::InitState(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << " .. " << c.max);
    // The ends may be given in reverse: {10, 1} has to yield values from 1 to 10. The seen bounds
    // start crossed over, so the first draw sets both.
    const float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
    float seenLo = hi, seenHi = lo;
    for (int i = 0; i < 20000; ++i) {
      float v = Random::Range(c.min, c.max);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
      seenLo = std::min(seenLo, v);
      seenHi = std::max(seenHi, v);
    }
    // The draws cover the interval, not a corner of it.
    EXPECT_LE(seenLo, lo + (hi - lo) * 0.001f);
    // For {10, 1} the lowest draw must be at most 1.009 and the highest at least 9.991. About 20
    // of the 20000 draws should land in each outer thousandth; with equal ends both limits are
    // that one value.
    EXPECT_GE(seenHi, hi - (hi - lo) * 0.001f);
  }
  for (int i = 0; i < 20000; ++i) {
    float v = Random::value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
  }
}

TEST(RandomTest, IntRangeExcludesTheUpperEndAndHitsEveryOtherValue) {
  struct Case {
    int min, max;
  };
  const Case cases[] = {{0, 1}, {5, 10}, {-3, 3}, {0, 2}};
  Random::InitState(11);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << " .. " << c.max);
    // One counter for each possible value: {5, 10} has five, and a draw of 7 goes to index 2. The
    // two assertions in the loop keep the index inside the vector.
    std::vector<int> counts(static_cast<std::size_t>(c.max - c.min), 0);
    const int draws = 6000 * (c.max - c.min);
    for (int i = 0; i < draws; ++i) {
      int v = Random::Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
      ++counts[static_cast<std::size_t>(v - c.min)];
    }
    // Fair: each value within 5% of its share (about 4 standard deviations at 6000 draws).
    for (int count : counts) EXPECT_NEAR(count, 6000, 300);
  }
}

TEST(RandomTest, IntRangeCoversTheWholeIntSpanWithoutOverflow) {
  Random::InitState(5);
  bool negative = false, positive = false;
  for (int i = 0; i < 1000; ++i) {
    // The span is 2^32 - 1, too large for an int, so computing max - min in signed arithmetic
    // would overflow. Seeing both signs shows that the range did not collapse to one side.
    int v = Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    ASSERT_LT(v, std::numeric_limits<int>::max());
    negative |= v < 0;
    positive |= v > 0;
  }
  EXPECT_TRUE(negative && positive);
}

TEST(RandomTest, EmptyIntRangeReturnsMinAndDrawsNothing) {
  const std::pair<int, int> cases[] = {{4, 4}, {4, 3}, {0, -100}, {std::numeric_limits<int>::max(),
                                                                  std::numeric_limits<int>::min()}};
  for (const auto& [min, max] : cases) {
    Random::InitState(9);
    EXPECT_EQ(Random::Range(min, max), min);
    // If Range had drawn a number, this would be the second output after the seed, while the call
    // after reseeding gives the first, and the two would differ.
    std::uint32_t next = Random::NextUInt32();
    Random::InitState(9);
    EXPECT_EQ(Random::NextUInt32(), next) << "an empty range consumed a draw";
  }
}

}  // namespace
}  // namespace Engine
