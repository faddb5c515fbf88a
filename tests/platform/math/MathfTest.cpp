/*
 * Checks the scalar math helpers, mostly through a table with one call and one expected result per
 * row. The rows lean on the edges: reversed or empty ranges, negative input, zero length and NaN.
 * Two more tests cover what single exact values cannot: the open upper end of Repeat and the
 * tolerance of Approximately.
 */
#include "platform/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace Engine {
namespace {

TEST(Mathf, Constants) {
  EXPECT_FLOAT_EQ(Mathf::PI, 3.14159265f);
  EXPECT_FLOAT_EQ(180.0f * Mathf::Deg2Rad, Mathf::PI);
  EXPECT_FLOAT_EQ(Mathf::PI * Mathf::Rad2Deg, 180.0f);
  EXPECT_TRUE(std::isinf(Mathf::Infinity) && Mathf::Infinity > 0);
}

// The call is stored as a function and runs in the checking loop, so a failure is reported with
// the row's own text.
struct Case {
  const char* what;
  std::function<float()> f;
  float expected;
};

// Some rows worked out: InverseLerp from 4 to 2 at 3.5 is -0.5 / -2 = 0.25; Repeat of -0.5 over 3
// wraps up to 2.5; PingPong of 3.5 over 2 is on its way back, 4 - 3.5 = 0.5. Where a range or
// length is zero the result is 0, not the NaN a plain division would give.
TEST(Mathf, Table) {
  const Case cases[] = {
      {"Clamp below", [] { return Mathf::Clamp(-2.0f, -1.0f, 1.0f); }, -1.0f},
      {"Clamp above", [] { return Mathf::Clamp(3.0f, -1.0f, 1.0f); }, 1.0f},
      {"Clamp inside", [] { return Mathf::Clamp(0.25f, -1.0f, 1.0f); }, 0.25f},
      {"Clamp min > max gives max", [] { return Mathf::Clamp(5.0f, 10.0f, 0.0f); }, 0.0f},
      {"Clamp int", [] { return float(Mathf::Clamp(7, 0, 5)); }, 5.0f},
      {"Clamp01", [] { return Mathf::Clamp01(1.5f); }, 1.0f},
      {"Lerp clamps t", [] { return Mathf::Lerp(2.0f, 4.0f, 2.0f); }, 4.0f},
      {"Lerp mid", [] { return Mathf::Lerp(2.0f, 4.0f, 0.25f); }, 2.5f},
      {"LerpUnclamped", [] { return Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f); }, 5.0f},
      {"InverseLerp", [] { return Mathf::InverseLerp(2.0f, 4.0f, 3.0f); }, 0.5f},
      {"InverseLerp clamps", [] { return Mathf::InverseLerp(2.0f, 4.0f, 9.0f); }, 1.0f},
      {"InverseLerp reversed", [] { return Mathf::InverseLerp(4.0f, 2.0f, 3.5f); }, 0.25f},
      {"InverseLerp a == b", [] { return Mathf::InverseLerp(3.0f, 3.0f, 3.0f); }, 0.0f},
      {"MoveTowards step", [] { return Mathf::MoveTowards(0.0f, 10.0f, 3.0f); }, 3.0f},
      {"MoveTowards down", [] { return Mathf::MoveTowards(0.0f, -10.0f, 3.0f); }, -3.0f},
      {"MoveTowards no overshoot", [] { return Mathf::MoveTowards(9.0f, 10.0f, 3.0f); }, 10.0f},
      {"Repeat", [] { return Mathf::Repeat(7.5f, 3.0f); }, 1.5f},
      {"Repeat negative t", [] { return Mathf::Repeat(-0.5f, 3.0f); }, 2.5f},
      {"Repeat length 0", [] { return Mathf::Repeat(1.0f, 0.0f); }, 0.0f},
      {"Repeat NaN length", [] { return Mathf::Repeat(1.0f, NAN); }, 0.0f},
      {"PingPong rising", [] { return Mathf::PingPong(1.5f, 2.0f); }, 1.5f},
      {"PingPong falling", [] { return Mathf::PingPong(3.5f, 2.0f); }, 0.5f},
      {"PingPong negative length", [] { return Mathf::PingPong(1.0f, -2.0f); }, 0.0f},
      {"Sign zero", [] { return Mathf::Sign(0.0f); }, 1.0f},
      {"Sign negative", [] { return Mathf::Sign(-0.1f); }, -1.0f},
  };
  // Compares within a few units in the last place; a NaN result fails every row.
  for (const Case& c : cases) EXPECT_FLOAT_EQ(c.f(), c.expected) << c.what;
}

// Adding 1 to -1e-9 gives exactly 1.0 in float, because neighbouring values just below 1 are about
// 6e-8 apart. Code that uses the result as a wrapped position depends on it staying below the
// length.
TEST(Mathf, RepeatStaysInHalfOpenRange) {
  // A tiny negative t rounds to exactly `length` unless guarded.
  float r = Mathf::Repeat(-1e-9f, 1.0f);
  EXPECT_GE(r, 0.0f);
  EXPECT_LT(r, 1.0f);
}

// The tolerance grows with the size of the values: a difference of 0.5 passes at a million, while
// 0.001 fails at 1. Near zero a small absolute tolerance takes over, which lets 1e-7 pass but not
// 1e-4.
TEST(Mathf, Approximately) {
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_TRUE(Mathf::Approximately(0.0f, 1e-7f));
  EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
  EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-4f));
  // NaN is not close to anything, itself included.
  EXPECT_FALSE(Mathf::Approximately(NAN, NAN));
}

}  // namespace
}  // namespace Engine
