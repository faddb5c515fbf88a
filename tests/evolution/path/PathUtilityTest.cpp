/*
 * Checks the segment and Bézier helpers against values worked out by hand. They are static
 * functions of their arguments, so plain tests without a fixture are enough.
 */
#include <gtest/gtest.h>

#include "evolution/path/BeizerCurveUtility.h"
#include "evolution/path/PathMathUtility.h"
#include "support/MathExpect.h"

namespace Module::Path {
namespace {

using Engine::Vector3;
using Engine::Testing::ExpectNear;

TEST(PathMathUtility, LerpIsUnclampedAndTheClosestPointIsOnTheSegment) {
  ExpectNear(PathMathUtility::Lerp({0, 0, 0}, {2, 4, 0}, 0.25f), {0.5f, 1, 0});
  ExpectNear(PathMathUtility::Lerp({0, 0, 0}, {2, 4, 0}, 1.5f), {3, 6, 0});
  // The first case has a segment of zero length, where projecting would divide by zero.
  struct Case {
    Vector3 p, a, b, expected;
  } cases[] = {
      {{5, 5, 5}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}},   // no segment: its start
      {{1, 3, 0}, {0, 0, 0}, {2, 0, 0}, {1, 0, 0}},   // inside
      {{-4, 1, 0}, {0, 0, 0}, {2, 0, 0}, {0, 0, 0}},  // before the start
      {{9, -1, 0}, {0, 0, 0}, {2, 0, 0}, {2, 0, 0}},  // past the end
  };
  for (const Case& c : cases) ExpectNear(PathMathUtility::ClosestPointOnLineSegment(c.p, c.a, c.b), c.expected);
}

TEST(BeizerCurveUtility, CurvesLengthsAndDerivatives) {
  const Vector3 a{0, 0, 0}, b{0, 2, 0}, c{2, 2, 0}, d{2, 0, 0};
  // The weights at 0.5 are 1/4, 1/2 and 1/4, so y = 2/2 + 2/4 = 1.5.
  ExpectNear(BeizerCurveUtility::QuadraticCurve(a, b, c, 0.5f), {0.5f, 1.5f, 0});
  ExpectNear(BeizerCurveUtility::CubicCurve(a, b, c, d, 0), a);
  ExpectNear(BeizerCurveUtility::CubicCurve(a, b, c, d, 1), d);
  ExpectNear(BeizerCurveUtility::CubicCurve(a, b, c, d, 0.5f), {1, 1.5f, 0});
  // The estimate is the chord plus half the control polygon: the chord from a to d is 2, and the
  // three sides of 2 add up to 6.
  EXPECT_FLOAT_EQ(BeizerCurveUtility::EstimatedCurveLength(a, b, c, d), 2 + 6 / 2.0f);
  EXPECT_FLOAT_EQ(BeizerCurveUtility::EstimatedCurveLength(b, b, b, b), 0);
  // At the start the derivative is 3 * (b - a), a velocity and not a unit direction.
  ExpectNear(BeizerCurveUtility::EvaluateCurveDerivative(a, b, c, d, 0), {0, 6, 0});
  ExpectNear(BeizerCurveUtility::EvaluateCurveDerivative(a, b, c, d, 0.5f), {3, 0, 0});
  // t is clamped to the curve.
  ExpectNear(BeizerCurveUtility::EvaluateCurveDerivative(a, b, c, d, 2), {0, -6, 0});
  ExpectNear(BeizerCurveUtility::EvaluateCurveDerivative(a, b, c, d, -1), {0, 6, 0});
}

}  // namespace
}  // namespace Module::Path
