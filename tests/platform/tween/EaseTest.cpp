/*
 * Checks the easing curves at fixed points against a table, then over their whole length through
 * the symmetries between the members of a family. The symmetry tests walk the enum in steps of
 * three and look names up by enum value, so the table must keep the enum's order: Linear first,
 * then In, Out and InOut for each family.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Engine {
namespace {

// One row of the table: the curve's expected values at t = 0.25 and t = 0.5, with a name for
// failure messages.
struct EaseCase {
  Ease ease;
  const char* name;
  float atQuarter;
  float atHalf;
};

// Reference values worked out by hand from each curve's closed form.
const EaseCase kCases[] = {
    {Ease::Linear, "Linear", 0.25f, 0.5f},
    {Ease::InSine, "InSine", 0.0761205f, 0.2928932f},
    {Ease::OutSine, "OutSine", 0.3826834f, 0.7071068f},
    {Ease::InOutSine, "InOutSine", 0.1464466f, 0.5f},
    {Ease::InQuad, "InQuad", 0.0625f, 0.25f},
    {Ease::OutQuad, "OutQuad", 0.4375f, 0.75f},
    {Ease::InOutQuad, "InOutQuad", 0.125f, 0.5f},
    {Ease::InCubic, "InCubic", 0.015625f, 0.125f},
    {Ease::OutCubic, "OutCubic", 0.578125f, 0.875f},
    {Ease::InOutCubic, "InOutCubic", 0.0625f, 0.5f},
    {Ease::InQuart, "InQuart", 0.00390625f, 0.0625f},
    {Ease::OutQuart, "OutQuart", 0.68359375f, 0.9375f},
    {Ease::InOutQuart, "InOutQuart", 0.03125f, 0.5f},
    {Ease::InQuint, "InQuint", 0.0009765625f, 0.03125f},
    {Ease::OutQuint, "OutQuint", 0.7626953f, 0.96875f},
    {Ease::InOutQuint, "InOutQuint", 0.015625f, 0.5f},
    {Ease::InExpo, "InExpo", 0.0055243f, 0.03125f},
    {Ease::OutExpo, "OutExpo", 0.8232233f, 0.96875f},
    {Ease::InOutExpo, "InOutExpo", 0.015625f, 0.5f},
    {Ease::InCirc, "InCirc", 0.0317542f, 0.1339746f},
    {Ease::OutCirc, "OutCirc", 0.6614378f, 0.8660254f},
    {Ease::InOutCirc, "InOutCirc", 0.0669873f, 0.5f},
    {Ease::InBack, "InBack", -0.0641366f, -0.0876975f},
    {Ease::OutBack, "OutBack", 0.8174097f, 1.0876975f},
    {Ease::InOutBack, "InOutBack", -0.0996818f, 0.5f},
    {Ease::InElastic, "InElastic", -0.0055243f, -0.015625f},
    {Ease::OutElastic, "OutElastic", 0.9116117f, 1.015625f},
    {Ease::InOutElastic, "InOutElastic", 0.0119694f, 0.5f},
    {Ease::InBounce, "InBounce", 0.0273438f, 0.234375f},
    {Ease::OutBounce, "OutBounce", 0.4726563f, 0.765625f},
    {Ease::InOutBounce, "InOutBounce", 0.1171875f, 0.5f},
};

// One linear curve and ten families of three make 31 rows. A new enum value without a row fails
// here.
TEST(Ease, TableCoversEveryEase) { EXPECT_EQ(std::size(kCases), static_cast<std::size_t>(kEaseCount)); }

TEST(Ease, ExactEndpointsAndReferenceValues) {
  for (const EaseCase& c : kCases) {
    // The ends are compared exactly because a closed form can miss them: 2^(10(t - 1)) is about
    // 0.001 at t = 0, not 0.
    EXPECT_EQ(EvaluateEase(c.ease, 0.0f), 0.0f) << c.name;
    EXPECT_EQ(EvaluateEase(c.ease, 1.0f), 1.0f) << c.name;
    // For example InQuad gives 0.25² = 0.0625, and OutQuad gives 1 - 0.75² = 0.4375.
    EXPECT_NEAR(EvaluateEase(c.ease, 0.25f), c.atQuarter, 2e-5f) << c.name;
    EXPECT_NEAR(EvaluateEase(c.ease, 0.5f), c.atHalf, 2e-5f) << c.name;
  }
}

// In(t) must equal 1 - Out(1 - t). For the quadratic pair at 0.25 that is 0.0625 = 1 - 0.9375.
TEST(Ease, InIsTheMirrorOfOut) {
  // Catches a formula typo anywhere along the curve, not only at the sampled points.
  for (int family = static_cast<int>(Ease::InSine); family < kEaseCount; family += 3) {
    Ease in = static_cast<Ease>(family), out = static_cast<Ease>(family + 1);
    for (float t = 0.05f; t < 1.0f; t += 0.05f)
      EXPECT_NEAR(EvaluateEase(in, t), 1.0f - EvaluateEase(out, 1.0f - t), 2e-5f) << kCases[family].name << " t=" << t;
  }
}

// The two halves mirror each other around (0.5, 0.5): InOutQuad gives 0.125 at 0.25 and 0.875 at
// 0.75. Each t is paired with 1 - t, so walking the first half is enough.
TEST(Ease, InOutIsPointSymmetric) {
  for (int family = static_cast<int>(Ease::InSine); family < kEaseCount; family += 3) {
    Ease inOut = static_cast<Ease>(family + 2);
    for (float t = 0.05f; t < 0.5f; t += 0.05f)
      EXPECT_NEAR(EvaluateEase(inOut, t) + EvaluateEase(inOut, 1.0f - t), 1.0f, 2e-5f) << kCases[family + 2].name << " t=" << t;
  }
}

// The time is clamped, not the result, since the Back curves leave 0 to 1 on the way. NaN counts
// as 0, and an unknown ease behaves as linear.
TEST(Ease, OutOfRangeInputIsClamped) {
  EXPECT_EQ(EvaluateEase(Ease::OutBack, -3.0f), 0.0f);
  EXPECT_EQ(EvaluateEase(Ease::InBack, 7.0f), 1.0f);
  EXPECT_EQ(EvaluateEase(Ease::OutQuad, NAN), 0.0f);
  EXPECT_EQ(EvaluateEase(static_cast<Ease>(200), 0.3f), 0.3f);
}

TEST(Ease, DefaultIsOutQuad) { EXPECT_EQ(kDefaultEase, Ease::OutQuad); }

}  // namespace
}  // namespace Engine
