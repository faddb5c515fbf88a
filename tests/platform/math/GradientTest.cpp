/*
 * Checks the colour a gradient gives at a time, in blended and fixed mode. Colour and alpha have
 * separate key lists with their own times, so the expected values combine two independent lookups.
 * Times outside the keys and missing keys must still give a defined colour.
 */
#include "platform/math/Gradient.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Engine {
namespace {

void ExpectColor(Color got, Color want, const std::string& what) {
  EXPECT_NEAR(got.r, want.r, 1e-6f) << what;
  EXPECT_NEAR(got.g, want.g, 1e-6f) << what;
  EXPECT_NEAR(got.b, want.b, 1e-6f) << what;
  EXPECT_NEAR(got.a, want.a, 1e-6f) << what;
}

// At 0.25 the colour is halfway from red at 0 to green at 0.5, while alpha is only a quarter of
// the way from 1 to 0: (0.5, 0.5, 0, 0.75). NaN gives the same result as the start.
TEST(Gradient, BlendInterpolatesColourAndAlphaKeysApart) {
  // Keys out of order, as content may give them.
  Gradient g({{Color(0, 0, 1), 1}, {Color(1, 0, 0), 0}, {Color(0, 1, 0), 0.5f}}, {{0, 1}, {1, 0}});
  const struct {
    float t;
    Color want;
  } cases[] = {
      {-1, {1, 0, 0, 1}},  {0, {1, 0, 0, 1}},       {0.25f, {0.5f, 0.5f, 0, 0.75f}},
      {0.5f, {0, 1, 0, 0.5f}}, {0.75f, {0, 0.5f, 0.5f, 0.25f}}, {1, {0, 0, 1, 0}},
      {3, {0, 0, 1, 0}},  {std::nanf(""), {1, 0, 0, 1}},
  };
  for (const auto& c : cases) ExpectColor(g.Evaluate(c.t), c.want, "t=" + std::to_string(c.t));
}

// A key's colour covers the time up to and including the key: 0.3 lies past the key at 0.2 and
// takes the one at 0.6. Beyond the last key its colour is held.
TEST(Gradient, FixedTakesTheFirstKeyAtOrAfterTheTime) {
  Gradient g({{Color(1, 0, 0), 0.2f}, {Color(0, 1, 0), 0.6f}}, {{1, 0}}, GradientMode::Fixed);
  ExpectColor(g.Evaluate(0.1f), {1, 0, 0, 1}, "before the first key");
  ExpectColor(g.Evaluate(0.2f), {1, 0, 0, 1}, "on it");
  ExpectColor(g.Evaluate(0.3f), {0, 1, 0, 1}, "between");
  ExpectColor(g.Evaluate(0.9f), {0, 1, 0, 1}, "after the last");
}

TEST(Gradient, DefaultAndKeylessGradientsAreOpaqueWhite) {
  ExpectColor(Gradient().Evaluate(0.4f), Color::white(), "default");
  ExpectColor(Gradient({}, {}).Evaluate(0.4f), Color::white(), "no keys");
  Gradient one({{Color(0.2f, 0.3f, 0.4f), 0.5f}}, {{0.5f, 0.9f}});
  ExpectColor(one.Evaluate(0), {0.2f, 0.3f, 0.4f, 0.5f}, "one key each");
}

}  // namespace
}  // namespace Engine
