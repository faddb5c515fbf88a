/*
 * Checks number formatting and geometry helpers with tables of inputs and worked results. The
 * functions are called as statics and the tests share no state, so each can be read alone. Text
 * results are compared exactly, while float results allow a small tolerance.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "core/formatting/MathFunction.h"
#include "core/formatting/NumberFormat.h"

using com::brenhal::core::MathFunction;
using com::brenhal::core::NumberFormat;
using Engine::Vector2;
using Engine::Vector3;

namespace {

TEST(MathFunctionTest, CurrencyWithTwoDecimals) {
  const std::pair<double, const char*> cases[] = {
      {0, "0"},          {-0.0, "0"},           {0.5, ".50"},          {0.001, ".00"},
      {1, "1.00"},       {999, "999.00"},       {999.999, "1000.00"},  {12.345, "12.35"},
      {1.005, "1.01"},   {1000, "1.00K"},       {1500, "1.50K"},       {1234.5, "1.23K"},
      {1235, "1.24K"},   {999999, "1000.00K"},  {2500000, "2.50M"},    {1e9, "1.00B"},
      {1.234e12, "1.23T"}, {5e15, "5.00Qd"},    {7.5e18, "7.50Qt"},    {1e21, "1000.00Qt"},
      {-5, "-5.00"},     {-0.5, "-.50"},        {-1500, "-1500.00"},   {-0.001, ".00"},
  };
  for (auto [amount, text] : cases) EXPECT_EQ(MathFunction::GetCurrencyInFormat(amount), text) << amount;
}

// Halves round away from zero: 2500 is 2.5K and becomes "3K", and -2.5 becomes "-3". Here too the
// suffix comes first, so 999.6 gives "1000".
TEST(MathFunctionTest, CurrencyWithoutDecimals) {
  const std::pair<double, const char*> cases[] = {
      {0, "0"},       {0.4, "0"},       {0.5, "1"},       {999.4, "999"},   {999.6, "1000"},
      {1000, "1K"},   {1400, "1K"},     {1500, "2K"},     {1600, "2K"},     {2500, "3K"},
      {2.5e6, "3M"},  {3.49e9, "3B"},   {1e12, "1T"},     {1e15, "1Qd"},    {1e18, "1Qt"},
      {-3, "-3"},     {-0.4, "0"},      {-2.5, "-3"},
  };
  for (auto [amount, text] : cases) EXPECT_EQ(MathFunction::GetCurrencyInFormatInNonDecimal(amount), text) << amount;
}

// minInteger is the least number of digits before the point: 0 drops the leading zero (".00") and
// 3 pads 42 to "042". Large values keep 15 significant digits, the rest being filled with zeros.
TEST(MathFunctionTest, NumberFormatEdges) {
  struct Case {
    double value;
    int minInteger, decimals;
    const char* text;
  } cases[] = {
      {0, 1, 2, "0.00"},        {0, 0, 2, ".00"},          {0.25, 1, 1, "0.3"},     {9.995, 1, 2, "10.00"},
      {123456789012345678.0, 1, 0, "123456789012346000"},  {1e-20, 1, 2, "0.00"},   {0.006, 0, 2, ".01"},
      {42, 3, 0, "042"},        {16.6667, 1, 1, "16.7"},   {59.9, 1, 0, "60"},
      {std::numeric_limits<double>::quiet_NaN(), 1, 2, "NaN"},
      {std::numeric_limits<double>::infinity(), 1, 2, "Infinity"},
      {-std::numeric_limits<double>::infinity(), 1, 2, "-Infinity"},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberFormat::Format(c.value, c.minInteger, c.decimals), c.text) << c.value;
}

TEST(MathFunctionTest, VectorsAndAngles) {
  // The parts are divided by the sum of their absolute values, not by the Euclidean length: 3 / (3
  // + 1) = 0.75 and -1 / 4 = -0.25. Equal points give zero instead of a division by zero.
  const Vector3 unit = MathFunction::GetUnitVector({0, 0, 0}, {3, -1, 0});
  EXPECT_FLOAT_EQ(unit.x, 0.75f);
  EXPECT_FLOAT_EQ(unit.y, -0.25f);
  EXPECT_FLOAT_EQ(unit.z, 0.0f);
  EXPECT_EQ(MathFunction::GetUnitVector({1, 2, 3}, {1, 2, 3}), Vector3::zero());
  EXPECT_EQ(MathFunction::ConvertUnitVectorToVector(Vector2{0.3f, -2}), (Vector2{0.3f, -2}));

  // Angles run counterclockwise from the x axis within 0 to 360, so straight down is 270 rather
  // than -90. The zero vector gives 0.
  const std::pair<Vector2, float> angles[] = {
      {{1, 0}, 0}, {{1, 1}, 45}, {{0, 1}, 90}, {{-1, 0}, 180}, {{0, -1}, 270}, {{1, -1}, 315}, {{0, 0}, 0}};
  for (auto [direction, degrees] : angles) {
    EXPECT_NEAR(MathFunction::GetRotationInDegree(direction), degrees, 1e-4f) << direction.x << "," << direction.y;
    EXPECT_NEAR(MathFunction::GetRotationInRadian(direction), degrees * 3.1415927f / 180.0f, 1e-6f);
  }
}

TEST(MathFunctionTest, ResponseCurvesAndIntensity) {
  // Two straight pieces meet at (0.66, 0.33). 0.83 is halfway through the second: 0.33 + 0.67 *
  // 0.17 / 0.34 = 0.665. Inputs outside 0 to 1 are clamped.
  const std::pair<float, float> curve[] = {{0.33f, 0.165f}, {0.66f, 0.33f}, {0.83f, 0.665f}, {1, 1}, {-0.5f, 0}, {2, 1}};
  for (auto [in, out] : curve) EXPECT_NEAR(MathFunction::SmoothTransitionCurve(in), out, 1e-5f) << in;
  EXPECT_NEAR(MathFunction::SmoothTransitionCurve(0.5f, 0.5f), 1.0f, 1e-6f);
  // With the bend at (0.5, 0.2), 0.25 is halfway to it and gives 0.1; 0.75 is halfway from there
  // to (1, 1) and gives 0.6.
  EXPECT_NEAR(MathFunction::SmoothTransitionCurve(0.25f, 0.5f, 0.2f, 0), 0.1f, 1e-6f);
  EXPECT_NEAR(MathFunction::SmoothTransitionCurve(0.75f, 0.5f, 0.2f, 0), 0.6f, 1e-6f);

  EXPECT_FLOAT_EQ(MathFunction::GetColorIntensityBasedOnContrast(Engine::Color::black(), 2.0f), 2.0f);
  EXPECT_FLOAT_EQ(MathFunction::GetColorIntensityBasedOnContrast(Engine::Color::white(), 2.0f), 1.0f);
  // The last argument is the share taken off for white: 2 * (1 - 0.25) = 1.5. The call above gives
  // 1, which matches a default of 0.5.
  EXPECT_FLOAT_EQ(MathFunction::GetColorIntensityBasedOnContrast(Engine::Color::white(), 2.0f, 0.25f), 1.5f);
  // Mid grey: darkness 0.5 lies past the steep first third.
  const float grey = MathFunction::GetColorIntensityBasedOnContrast({0.5f, 0.5f, 0.5f, 1}, 1.0f);
  EXPECT_NEAR(grey, 0.5f + 0.5f * (0.66f + 0.34f * (0.17f / 0.67f)), 1e-5f);
}

// Each entry gets a slice as wide as its share of the sum. Smaller priorities sit nearer 1, and of
// equal ones the earlier sits higher, yet results keep the input order. For {1, 3} the shares are
// 0.25 and 0.75, so the first gets 0.75 to 1 and the second 0 to 0.75.
TEST(MathFunctionTest, PriorityBoundsTileTheUnitInterval) {
  struct Case {
    std::vector<float> priorities;
    std::vector<std::pair<float, float>> bounds;
  } cases[] = {
      {{1, 3}, {{0.75f, 1.0f}, {0.0f, 0.75f}}},
      {{1, 1}, {{0.5f, 1.0f}, {0.0f, 0.5f}}},
      {{2, 1, 1}, {{0.0f, 0.5f}, {0.75f, 1.0f}, {0.5f, 0.75f}}},
      {{5}, {{0.0f, 1.0f}}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    const auto bounds = MathFunction::GetPriorityBound(c.priorities);
    ASSERT_EQ(bounds.size(), c.bounds.size());
    for (std::size_t i = 0; i < bounds.size(); ++i) {
      EXPECT_FLOAT_EQ(bounds[i].lowerPriority, c.bounds[i].first) << i;
      EXPECT_FLOAT_EQ(bounds[i].higherPriority, c.bounds[i].second) << i;
    }
  }
}

TEST(MathFunctionTest, LinesAndSides) {
  EXPECT_FLOAT_EQ(MathFunction::GetTangent({0, 0}, {2, 4}), 2.0f);
  for (bool usePoint1 : {true, false}) {
    // The result holds the crossings with the axes, not slope and offset: y = 2x + 1 meets the x
    // axis at -0.5 and the y axis at 1. Either point must give the same line.
    const Vector2 line = MathFunction::GetLineEquationOfTwoPoint({1, 3}, {2, 5}, usePoint1);  // y = 2x + 1
    EXPECT_FLOAT_EQ(line.x, -0.5f);
    EXPECT_FLOAT_EQ(line.y, 1.0f);
  }
  const Vector2 normal = MathFunction::GetPerpendiculerLineEquationAtCertainPoint({0, 0}, {1, 1}, {1, 1});  // y = -x + 2
  EXPECT_FLOAT_EQ(normal.x, 2.0f);
  EXPECT_FLOAT_EQ(normal.y, 2.0f);

  struct Side {
    Vector2 q1, q2;
    int result;
  } sides[] = {{{0, 0}, {1, 1}, -1}, {{0, 0}, {0.1f, 0.1f}, 1}, {{0.5f, 0.5f}, {3, 3}, 0}, {{2, 2}, {1, 1}, 1}};
  // The line is x + y = 1. Points on opposite sides give -1, on the same side 1, and a point on
  // the line, such as (0.5, 0.5), gives 0.
  for (const Side& s : sides) EXPECT_EQ(MathFunction::IsTwoPointOnTheSameSide({0, 1}, {1, 0}, s.q1, s.q2), s.result);
}

TEST(MathFunctionTest, SegmentsAndTriangles) {
  struct Case {
    Vector2 p1, p2, p3, p4;
    bool meet;
  } cases[] = {
      {{0, 0}, {1, 1}, {0, 1}, {1, 0}, true},
      {{0, 0}, {1, 0}, {0, 1}, {1, 1}, false},   // parallel
      {{0, 0}, {1, 1}, {1, 1}, {2, 0}, true},    // touching at an end
      {{0, 0}, {1, 1}, {2, 0}, {3, -1}, false},  // apart
      {{0, 0}, {2, 0}, {1, -1}, {1, 1}, true},
      {{0, 0}, {2, 0}, {1, 0.5f}, {1, 2}, false},
  };
  // Segments are finite: in the last case the vertical one starts at y = 0.5, so only its
  // extension would reach the x axis.
  for (const Case& c : cases) EXPECT_EQ(MathFunction::IsTwoLineIntersected(c.p1, c.p2, c.p3, c.p4), c.meet);

  EXPECT_FLOAT_EQ(MathFunction::GetAreaOfTriangle({0, 0}, {1, 0}, {0, 1}), 0.5f);
  // The same corners in the opposite winding; the area stays positive.
  EXPECT_FLOAT_EQ(MathFunction::GetAreaOfTriangle({0, 0}, {0, 1}, {1, 0}), 0.5f);
  EXPECT_TRUE(MathFunction::IsPointInsideTriangle({0, 0}, {1, 0}, {0, 1}, {0.25f, 0.25f}));
  EXPECT_FALSE(MathFunction::IsPointInsideTriangle({0, 0}, {1, 0}, {0, 1}, {1, 1}));
  // Just outside the hypotenuse: inside with the default 10% tolerance, outside with none.
  EXPECT_TRUE(MathFunction::IsPointInsideTriangle({0, 0}, {1, 0}, {0, 1}, {0.52f, 0.52f}));
  // The point forms triangles of area 0.26, 0.26 and 0.02 with the three sides, 0.54 in all
  // against 0.5. That is 8% too much, within the 10% but not within zero.
  EXPECT_FALSE(MathFunction::IsPointInsideTriangle({0, 0}, {1, 0}, {0, 1}, {0.52f, 0.52f}, 0.0f));
}

}  // namespace
