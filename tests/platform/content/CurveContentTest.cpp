// Curves in content: arrays of keys as pairs, quadruples or objects; anything else is
// reported and the field keeps its curve.
#include <gtest/gtest.h>

#include <string>

#include "platform/content/Serial.h"
#include "platform/log/Log.h"
#include "platform/math/AnimationCurve.h"

using namespace Engine;

namespace {

// Each text is read into a curve that already holds the constant 7, so a sampled value other than
// 7 shows that the keys took its place. The array forms and the object form go through the same
// ReadValue call.
TEST(CurveContent, KeysComeAsPairsQuadruplesOrObjects) {
  struct Case {
    const char* json;
    float at, expected;
  } cases[] = {
      {R"([[0, 0], [1, 1]])", 1.0f, 1.0f},
      {R"([[0, 0, 0, 1], [1, 1, 1, 0]])", 0.5f, 0.5f},  // straight line by its tangents
      {R"([{"time": 0, "value": 2}, {"time": 1, "value": 4, "inTangent": 0}])", 0.0f, 2.0f},
      {R"([[0.5, 3]])", 0.9f, 3.0f},
  };
  for (const Case& c : cases) {
    AnimationCurve curve = AnimationCurve::Constant(0, 1, 7);
    ReadContext ctx;
    EXPECT_TRUE(ReadValue(Json::parse(c.json), curve, ctx)) << c.json;
    EXPECT_EQ(ctx.errors, 0) << c.json;
    // The last case samples at 0.9, past its only key at 0.5, and expects that key's value 3.
    EXPECT_NEAR(curve.Evaluate(c.at), c.expected, 1e-5f) << c.json;
  }
}

// A failed read returns false and logs why. Sampling 7 at 0.5 afterwards shows that the target was
// left alone.
TEST(CurveContent, BadCurvesAreReportedAndTheFieldKeepsItsCurve) {
  struct Case {
    const char* json;
    const char* said;
  } cases[] = {
      {R"([])", "a curve needs at least one key; the default curve is kept"},
      {R"(1)", "expected an array of curve keys, got"},
      {R"([[0, 1, 2]])", "a curve key is [time, value]"},
      {R"([{"value": 1}])", "a curve key is [time, value]"},
      {R"([[0, "x"]])", "expected a number"},
  };
  for (const Case& c : cases) {
    // Made anew per case: two cases expect the same text, so an older message must not count.
    LogCapture log;
    AnimationCurve curve = AnimationCurve::Constant(0, 1, 7);
    ReadContext ctx;
    EXPECT_FALSE(ReadValue(Json::parse(c.json), curve, ctx)) << c.json;
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.said)) << c.json;
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 7.0f) << c.json;
  }
}

}  // namespace
