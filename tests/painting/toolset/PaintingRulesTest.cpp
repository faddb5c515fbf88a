// The three painting rules and the block a stamp covers.
#include <gtest/gtest.h>

#include "painting/toolset/BlendPainting.h"
#include "painting/toolset/CombinePainting.h"
#include "painting/toolset/PaintingBlock.h"
#include "painting/toolset/SpreadPainting.h"
#include "support/ContextFixture.h"

namespace com::brenhal::toolset::texture_painting {
namespace {

using Engine::Color;

// Checks the arithmetic beneath a stamp without a controller: how far each rule moves a pixel
// toward the paint, and which pixels the stamp's block covers. Both tests run tables of
// hand-worked cases, and the text in a failure names the case. The rules take pressure and a
// relative distance from 0 at the centre to 1 at the far corner, the same scale that the block's
// Distance produces. Colours are compared to within 1e-6, to absorb float rounding.
void ExpectColor(Color got, Color want, const std::string& what) {
  EXPECT_NEAR(got.r, want.r, 1e-6f) << what;
  EXPECT_NEAR(got.g, want.g, 1e-6f) << what;
  EXPECT_NEAR(got.b, want.b, 1e-6f) << what;
  EXPECT_NEAR(got.a, want.a, 1e-6f) << what;
}

// Rules are data assets, which live in an engine context.
class PaintingRules : public Engine::Testing::ContextFixture {};

// The weight is alpha × pressure, held to 1, for blend; half the pressure for combine; and the
// curve's value at the distance for spread. Combine at pressure 0.5 thus moves by 0.25: red goes
// from 0.2 to 0.2 + 0.8 × 0.25 = 0.4.
TEST_F(PaintingRules, EachRuleMovesThePixelTowardItsOwnTargetByItsOwnWeight) {
  BlendPainting blend;
  CombinePainting combine;
  SpreadPainting spread;  // 1 at the centre falling to 0 at the far corner
  spread.SetCurve(Engine::AnimationCurve::Linear(0, 1, 1, 0));
  const Color current{0.2f, 0.4f, 0.6f, 1};
  const Color paint{1, 0, 0, 1};
  const Color halfAlpha{1, 0, 0, 0.5f};
  struct Case {
    const char* what;
    const PaintingType& rule;
    Color target;
    float pressure, distance;
    Color want;
  } cases[] = {
      {"blend, alpha 1, pressure 1: the paint colour", blend, paint, 1, 0.3f, paint},
      {"blend, pressure 0.5: half way", blend, paint, 0.5f, 0.3f, {0.6f, 0.2f, 0.3f, 1}},
      {"blend, alpha 0.5, pressure 1: half way", blend, halfAlpha, 1, 0, {0.6f, 0.2f, 0.3f, 0.75f}},
      {"blend, pressure above 1 is held at a weight of 1", blend, paint, 3, 0, paint},
      {"combine, pressure 1: the average", combine, paint, 1, 0, {0.6f, 0.2f, 0.3f, 1}},
      {"combine, pressure 0.5: a quarter of the way", combine, paint, 0.5f, 0, {0.4f, 0.3f, 0.45f, 1}},
      {"spread at the centre: the paint colour, whatever the pressure", spread, paint, 0.01f, 0, paint},
      {"spread at the far corner: unchanged", spread, paint, 1, 1, current},
      {"spread half way out", spread, paint, 1, 0.5f, {0.6f, 0.2f, 0.3f, 1}},
  };
  for (const Case& c : cases) {
    ExpectColor(c.rule.Paint(current, c.target, c.pressure, c.distance), c.want, c.what);
    // PaintRow writes in place, so each case works on a fresh copy of the current colour. A row of
    // one pixel must give the same result as Paint.
    Color row[1] = {current};
    const float distance[1] = {c.distance};
    c.rule.PaintRow(row, &c.target, distance, 1, c.pressure);
    ExpectColor(row[0], c.want, std::string("row form: ") + c.what);
  }
}

// x1 and y1 lie one past the last pixel. At the low edges the block slides inward and keeps its
// full width, as with u = 0.1: ⌊1⌋ − 2 = −1 becomes 0, and x1 is still 4. At the high edges it is
// cut instead, leaving columns 8 and 9 for u = 1.
TEST(PaintingBlock, TheBlockIsBSquareAroundTheCoordinateCutAtTheEdges) {
  struct Case {
    float u, v, size;
    int N;
    int B, x0, x1, y0, y1, cx, cy;
  } cases[] = {
      {0, 0, 0.4f, 10, 4, 0, 4, 0, 4, 2, 2},        // starts at column 0 and row 0, B wide and high
      {1, 1, 0.4f, 10, 4, 8, 10, 8, 10, 9, 9},      // cut to ⌊N − B/2⌋ .. N − 1
      {0.5f, 0.25f, 0.4f, 10, 4, 3, 7, 0, 4, 5, 2},  // rows from ⌊2.5⌋ − 2 = 0
      {0.55f, 0.5f, 0.3f, 10, 3, 3, 6, 3, 6, 4, 4},  // ⌊5.5⌋ − 1.5 = 3.5, floored to 3
      {0.1f, 0.02f, 0.4f, 10, 4, 0, 4, 0, 4, 2, 2},  // 1 − 2 below 0: held at 0
      {0.5f, 0.5f, 2.0f, 4, 8, 0, 4, 0, 4, 2, 2},    // larger than the texture: all of it
  };
  for (const Case& c : cases) {
    const PaintingBlock b = PaintingBlock::Compute(c.u, c.v, c.size, c.N);
    const std::string what = "u=" + std::to_string(c.u) + " v=" + std::to_string(c.v) + " size=" + std::to_string(c.size);
    EXPECT_EQ(b.B, c.B) << what;
    EXPECT_EQ(b.x0, c.x0) << what;
    EXPECT_EQ(b.x1, c.x1) << what;
    EXPECT_EQ(b.y0, c.y0) << what;
    EXPECT_EQ(b.y1, c.y1) << what;
    EXPECT_EQ(b.cx, c.cx) << what;
    EXPECT_EQ(b.cy, c.cy) << what;
  }
  EXPECT_TRUE(PaintingBlock::Compute(0.5f, 0.5f, 0.05f, 10).empty()) << "B = 0";
  // A coordinate that is not a number yields no pixels instead of an arbitrary block.
  EXPECT_TRUE(PaintingBlock::Compute(std::nanf(""), 0.5f, 0.5f, 10).empty());
  const PaintingBlock b = PaintingBlock::Compute(0.5f, 0.5f, 0.4f, 10);
  // The block is 3..6 with centre (5, 5). Its first corner is (2, 2) away, √8 in length, which is
  // R, so its distance is 1; the opposite corner (6, 6) is only √2 away, a distance of 0.5.
  EXPECT_FLOAT_EQ(b.R, std::sqrt(8.0f));
  EXPECT_FLOAT_EQ(b.Distance(b.cx, b.cy), 0);
  EXPECT_FLOAT_EQ(b.Distance(b.x0, b.y0), 1) << "the block's first corner is as far as the far corner";
}

}  // namespace
}  // namespace com::brenhal::toolset::texture_painting
