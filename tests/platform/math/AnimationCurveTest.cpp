/*
 * Checks curve evaluation against values worked out by hand: cubic segments shaped by the key
 * tangents, clamping outside the keys, stepped segments, and the factories built on them. The last
 * test covers how keys are ordered and refused, which evaluation relies on.
 */
#include "platform/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Engine {
namespace {

struct Sample {
  float time;
  float expected;
};

void ExpectSamples(const AnimationCurve& curve, std::initializer_list<Sample> samples) {
  for (const Sample& s : samples) EXPECT_NEAR(curve.Evaluate(s.time), s.expected, 1e-6f) << "t=" << s.time;
}

// With both tangents zero the segment is 3t^2 - 2t^3. At t = 0.25 that is 0.1875 - 0.03125 =
// 0.15625, where a straight line would give 0.25.
TEST(AnimationCurve, FlatTangentsAreSShapedNotLinear) {
  AnimationCurve curve{{0, 0, 0, 0}, {1, 1, 0, 0}};
  ExpectSamples(curve, {{0.0f, 0.0f}, {0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}, {1.0f, 1.0f}});
}

// Each segment is half a unit long, so time 0.125 is a quarter of the way in and gives the same
// 0.15625 as a full-length curve at 0.25.
TEST(AnimationCurve, FlatPeak) {
  AnimationCurve curve{{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}};
  ExpectSamples(curve, {{0.125f, 0.15625f}, {0.25f, 0.5f}, {0.5f, 1.0f}, {0.75f, 0.5f}, {0.875f, 0.15625f}});
}

TEST(AnimationCurve, TangentsAreScaledBySegmentLength) {
  // Slope 1 over a segment two units long is the line v = t; unscaled tangents would bend it.
  AnimationCurve curve{{0, 0, 1, 1}, {2, 2, 1, 1}};
  ExpectSamples(curve, {{0.5f, 0.5f}, {1.0f, 1.0f}, {1.5f, 1.5f}});
}

TEST(AnimationCurve, ClampsOutsideTheKeysAndHandlesDegenerateCurves) {
  // The tangents are steep on purpose: carried on past the last key, slope 5 would give 6.5 at
  // time 3.5 instead of the held 4.
  AnimationCurve curve{{1, 2, 5, 5}, {3, 4, 5, 5}};
  ExpectSamples(curve, {{0.0f, 2.0f}, {-100.0f, 2.0f}, {3.5f, 4.0f}, {1e9f, 4.0f}});
  // NaN compares false with every key time; it has to end at the first key's value and not spread
  // into the result.
  EXPECT_EQ(curve.Evaluate(NAN), 2.0f);
  EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
  EXPECT_EQ(AnimationCurve({{2, 7, 1, 1}}).Evaluate(-3.0f), 7.0f);
  EXPECT_EQ(AnimationCurve({{2, 7, 1, 1}}).Evaluate(9.0f), 7.0f);
}

TEST(AnimationCurve, Factories) {
  ExpectSamples(AnimationCurve::Constant(0, 1, 1), {{0.0f, 1.0f}, {0.3f, 1.0f}, {1.0f, 1.0f}});
  ExpectSamples(AnimationCurve::Linear(0, 0, 2, 1), {{0.5f, 0.25f}, {1.0f, 0.5f}, {1.5f, 0.75f}});
  ExpectSamples(AnimationCurve::Linear(1, 3, 1, 5), {{0.0f, 3.0f}});  // zero span: no NaN
  ExpectSamples(AnimationCurve::EaseInOut(0, 0, 1, 1), {{0.25f, 0.15625f}, {0.75f, 0.84375f}});
}

// An infinite tangent turns the segment into a step: 1 holds up to 0.99, and 5 applies from the
// key's own time.
TEST(AnimationCurve, InfiniteTangentHoldsTheLeftValue) {
  const float inf = std::numeric_limits<float>::infinity();
  AnimationCurve curve{{0, 1, 0, inf}, {1, 5, inf, 0}};
  ExpectSamples(curve, {{0.5f, 1.0f}, {0.99f, 1.0f}, {1.0f, 5.0f}});
}

TEST(AnimationCurve, KeysAreSortedAndDuplicatesOrNonFiniteRefused) {
  // The key with a NaN time is dropped and the other two are sorted, which leaves length 2.
  AnimationCurve curve{{1, 1, 0, 0}, {0, 0, 0, 0}, {NAN, 3, 0, 0}};
  ASSERT_EQ(curve.length(), 2u);
  EXPECT_EQ(curve.keys()[0].time, 0.0f);
  // Returns the index where the key lands, here 1 between times 0 and 1. A refusal returns -1 and
  // leaves the curve as it was, so the value stays 9.
  EXPECT_EQ(curve.AddKey(0.5f, 9.0f), 1);
  EXPECT_EQ(curve.AddKey(0.5f, 3.0f), -1);
  EXPECT_EQ(curve.AddKey(Keyframe{2, INFINITY, 0, 0}), -1);
  ASSERT_EQ(curve.length(), 3u);
  EXPECT_EQ(curve.keys()[1].value, 9.0f);
  EXPECT_NEAR(curve.Evaluate(0.5f), 9.0f, 1e-6f);
}

}  // namespace
}  // namespace Engine
