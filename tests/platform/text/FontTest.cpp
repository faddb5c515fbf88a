/*
 * Loads real DejaVu faces and checks their metrics, the fallback for names that cannot be loaded
 * and the glyph atlas. Metrics are compared with each other, not with fixed numbers, so the tests
 * rest on the shape of the letters. Font::Load gives a usable font even on failure, and the log is
 * the place where the failure shows.
 */
#include "platform/text/Font.h"

#include <gtest/gtest.h>

#include "platform/log/Log.h"

namespace Engine {
namespace {

TEST(FontTest, LoadsDejaVuWithMetricsThatScaleWithSize) {
  auto font = Font::Load("DejaVuSans");
  ASSERT_TRUE(font->IsValid());
  EXPECT_EQ(font->Name(), "DejaVuSans");
  const GlyphMetrics a = font->Glyph(U'A', 20), b = font->Glyph(U'A', 40);
  EXPECT_GT(a.advance, 0);
  EXPECT_NEAR(b.advance, 2 * a.advance, 1e-4);
  EXPECT_LT(a.x0, a.x1);
  // Heights are measured upwards from the baseline: an A stands on it, so its lower edge is about
  // 0 and its upper edge is positive.
  EXPECT_LE(a.y0, 0.01f);
  EXPECT_GT(a.y1, 0);
  EXPECT_GT(font->Ascent(20), 0);
  EXPECT_LT(font->Descent(20), 0);
  // Descent is negative, so subtracting it adds the part below the baseline.
  EXPECT_GE(font->LineHeight(20), font->Ascent(20) - font->Descent(20));
  // DejaVu kerns "AV" tighter than its advances.
  EXPECT_LT(font->Kerning(U'A', U'V', 20), 0);
  EXPECT_TRUE(font->HasGlyph(U'A'));
}

TEST(FontTest, BoldIsADifferentFaceWithWiderGlyphs) {
  auto regular = Font::Load("DejaVuSans"), bold = Font::Load("DejaVuSans-Bold");
  ASSERT_TRUE(bold->IsValid());
  EXPECT_EQ(bold->Name(), "DejaVuSans-Bold");
  EXPECT_GT(bold->Glyph(U'm', 20).advance, regular->Glyph(U'm', 20).advance);
}

TEST(FontTest, MissingOrUnsafeNamesLogOneErrorAndFallBackToTheDefault) {
  for (const char* name : {"NoSuchFont", "../dejavu/DejaVuSans", "/usr/share/fonts/truetype/dejavu/DejaVuSans", ""}) {
    // A new capture for each name, so that the count of one error holds for that name alone.
    LogCapture capture;
    auto font = Font::Load(name);
    EXPECT_TRUE(font->IsValid()) << name;
    EXPECT_EQ(font->Name(), "DejaVuSans") << name;
    EXPECT_EQ(capture.Texts(LogLevel::Error).size(), 1u) << name;
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "not found")) << name;
  }
}

TEST(FontTest, ASearchPathWithoutTheFontStillFallsBack) {
  LogCapture capture;
  // The given path holds no fonts at all, so finding the default must not depend on it.
  auto font = Font::Load("DejaVuSans-Bold", {"/nonexistent"});
  EXPECT_EQ(font->Name(), "DejaVuSans");
  EXPECT_EQ(capture.Texts(LogLevel::Error).size(), 1u);
}

TEST(FontTest, AtlasHoldsEachGlyphBottomRowFirst) {
  auto font = Font::Load("DejaVuSans");
  const FontAtlas& atlas = font->Atlas(32, U"T_");
  EXPECT_EQ(atlas.PixelSize(), 32);
  EXPECT_EQ(atlas.Width(), 512);
  const AtlasGlyph* t = atlas.Find(U'T');
  const AtlasGlyph* under = atlas.Find(U'_');
  ASSERT_TRUE(t && under);
  EXPECT_EQ(atlas.Find(U'x'), nullptr);
  // Makes sure that the three rows read from either end lie inside the glyph.
  ASSERT_GT(t->height, 4);
  // A T's bar is at its top: with rows bottom first, the glyph's top row is inked across, its
  // bottom row only in the middle.
  int topInk = 0, bottomInk = 0;
  for (int x = t->x; x < t->x + t->width; ++x)
    for (int row = 0; row < 3; ++row) {
      topInk += atlas.At(x, t->y + t->height - 1 - row);
      bottomInk += atlas.At(x, t->y + row);
    }
  EXPECT_GT(topInk, 2 * bottomInk);
  EXPECT_GT(bottomInk, 0);
  // Asking again adds only what is missing and keeps what was placed.
  const AtlasGlyph before = *t;
  const FontAtlas& again = font->Atlas(32, U"Tx");
  EXPECT_EQ(&again, &atlas);
  EXPECT_EQ(again.Find(U'T')->x, before.x);
  EXPECT_EQ(again.Find(U'T')->y, before.y);
  EXPECT_NE(again.Find(U'x'), nullptr);
  // Each pixel size has an atlas of its own.
  EXPECT_NE(&font->Atlas(16, U"T"), &atlas);
}

}  // namespace
}  // namespace Engine
