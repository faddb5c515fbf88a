#include "platform/texture/Texture2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/log/Log.h"

namespace Engine {
namespace {

using Region = Texture2D::Region;

TEST(Texture2D, PixelsGoBottomRowFirstAndRoundToBytes) {
  Texture2D t(3, 2);
  std::vector<Color> pixels(6);
  for (int i = 0; i < 6; ++i) pixels[static_cast<std::size_t>(i)] = {i / 10.0f, 1 - i / 10.0f, 0.5f, 1};
  ASSERT_TRUE(t.SetPixels(pixels));
  // Element x + y × W is column x of row y, row 0 at the bottom: the first bytes.
  EXPECT_EQ(t.row(0)[4 * 1 + 0], Texture2D::ToByte(0.1f));
  EXPECT_EQ(t.row(1)[4 * 2 + 0], Texture2D::ToByte(0.5f));
  EXPECT_EQ(t.raw()[4 * 5], Texture2D::ToByte(0.5f));
  const std::vector<Color> back = t.GetPixels();
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_NEAR(back[i].r, pixels[i].r, 0.501f / 255) << i;
    EXPECT_NEAR(back[i].g, pixels[i].g, 0.501f / 255) << i;
  }
  EXPECT_EQ(t.GetPixel(2, 1), back[5]);
  // Out-of-range floats are held to [0, 1]; NaN reads as 0.
  EXPECT_EQ(Texture2D::ToByte(-3), 0);
  EXPECT_EQ(Texture2D::ToByte(7), 255);
  EXPECT_EQ(Texture2D::ToByte(std::nanf("")), 0);
  EXPECT_EQ(Texture2D::ToByte(0.5f), 128);
}

TEST(Texture2D, AWrongSizedListIsRefusedAndChangesNothing) {
  LogCapture log;
  Texture2D t(2, 2);
  t.SetPixel(1, 1, Color::white());
  EXPECT_FALSE(t.SetPixels(std::vector<Color>(3, Color::black())));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "3 colours given for a 2x2 texture"));
  EXPECT_EQ(t.GetPixel(1, 1), Color::white());
  EXPECT_EQ(t.GetPixel(0, 0), Color::clear());
}

TEST(Texture2D, ARegionOfAWholeListWritesOnlyThatRegion) {
  Texture2D t(4, 4);
  t.SetPixels(std::vector<Color>(16, Color::white()), Region{1, 2, 2, 5});
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      const bool inside = x >= 1 && x < 3 && y >= 2;
      EXPECT_EQ(t.GetPixel(x, y), inside ? Color::white() : Color::clear()) << x << "," << y;
    }
}

struct ChangeCase {
  std::vector<Region> applied;
  std::uint64_t since;
  Region expected;
};

TEST(Texture2D, ChangedSinceIsTheUnionOfTheRegionsAppliedAfterAVersion) {
  const std::vector<ChangeCase> cases = {
      {{}, 0, {}},
      {{{2, 3, 4, 1}}, 0, {2, 3, 4, 1}},
      {{{2, 3, 4, 1}, {0, 8, 1, 2}}, 0, {0, 3, 6, 7}},
      {{{2, 3, 4, 1}, {0, 8, 1, 2}}, 1, {0, 8, 1, 2}},
      {{{2, 3, 4, 1}, {0, 8, 1, 2}}, 2, {}},
      // Clipped to the texture; what lies wholly outside is no change.
      {{{-5, 14, 10, 10}}, 0, {0, 14, 5, 2}},
      {{{20, 0, 3, 3}}, 0, {}},
  };
  for (std::size_t c = 0; c < cases.size(); ++c) {
    Texture2D t(16, 16);
    for (const Region& r : cases[c].applied) t.Apply(r);
    EXPECT_EQ(t.ChangedSince(cases[c].since), cases[c].expected) << "case " << c;
  }
}

TEST(Texture2D, AReaderTooFarBehindGetsTheWholeTexture) {
  Texture2D t(16, 16);
  for (int i = 0; i < 100; ++i) t.Apply(Region{1, 1, 1, 1});
  EXPECT_EQ(t.version(), 100u);
  EXPECT_EQ(t.ChangedSince(99), (Region{1, 1, 1, 1}));
  EXPECT_EQ(t.ChangedSince(36), (Region{1, 1, 1, 1}));
  EXPECT_EQ(t.ChangedSince(35), t.bounds());
}

TEST(Texture2D, AJpegDecodesBackToThePictureWithinJpegError) {
  // A picture with structure in both directions: a vertical ramp in red, a horizontal one in
  // green, and a blue block in the bottom left, so a flipped file would be caught.
  Texture2D t(64, 48);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) t.SetPixel(x, y, {y / 47.0f, x / 63.0f, x < 16 && y < 12 ? 1.0f : 0.0f, 1});
  const std::vector<unsigned char> jpg = t.EncodeToJPG();
  ASSERT_GT(jpg.size(), 100u);
  EXPECT_EQ(jpg[0], 0xFF);
  EXPECT_EQ(jpg[1], 0xD8);
  std::string error;
  auto back = Texture2D::Decode(jpg, error);
  ASSERT_NE(back, nullptr) << error;
  ASSERT_EQ(back->width(), 64);
  ASSERT_EQ(back->height(), 48);
  double sum = 0;
  for (std::size_t i = 0; i < t.raw().size(); ++i)
    if (i % 4 != 3) sum += std::abs(int(t.raw()[i]) - int(back->raw()[i]));
  // Mean error per channel, in 0..255 (the blue block's hard edge rings a little).
  EXPECT_LT(sum / (64 * 48 * 3), 3.0);
  EXPECT_GT(back->GetPixel(4, 4).b, 0.9f);
  EXPECT_LT(back->GetPixel(4, 40).b, 0.1f);
}

TEST(Texture2D, BytesThatAreNoPictureDecodeToNothing) {
  std::string error;
  EXPECT_EQ(Texture2D::Decode({}, error), nullptr);
  EXPECT_FALSE(error.empty());
  error.clear();
  EXPECT_EQ(Texture2D::Decode({'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'}, error), nullptr);
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace Engine
