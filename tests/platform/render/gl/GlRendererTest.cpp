// The GL renderer's frame around its passes: clear, the passes in their order, the overlay,
// a capture read top row first, draw calls summed; PNG files of captures.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <utility>

#include "TrianglePass.h"
#include "platform/log/Log.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/PngFile.h"
#include "support/ContextFixture.h"
#include "support/Golden.h"
#include "support/ScratchFolder.h"
#include "support/SoftwareGl.h"

using namespace Engine;

namespace {

// A pass that cannot start: the renderer must leave it out.
class BrokenPass final : public Gl::GlPass {
 public:
  bool Init(const std::filesystem::path&) override { return false; }
  void Prepare(const World&, int, int) override { ADD_FAILURE() << "a pass that failed to start was drawn"; }
  void Submit(int, int) override { ADD_FAILURE() << "a pass that failed to start was drawn"; }
  // A count that must stay out of the renderer's sum: added to the triangle's single call it would
  // give 101 where the test expects 1.
  int drawCalls() const override { return 100; }
};

// Four bytes a pixel, rows unpadded: in a 96 wide image the pixel (1, 62) starts at (62 * 96 + 1)
// * 4 = 23812. For a capture y counts down from the top row. Nothing checks x and y, so they must
// lie inside the image.
std::array<std::uint8_t, 4> Pixel(const Image& image, int x, int y) {
  const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4;
  return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]};
}

class GlRendererTest : public Testing::ContextFixture {
 protected:
  static constexpr int kWidth = 96, kHeight = 64;
  void SetUp() override { Testing::PinSoftwareGl(); }
  // The context and the passes move into the renderer. Without a context the failure is recorded
  // and null returned, so callers assert the result before using it; an ASSERT cannot stand here,
  // because it returns no value.
  std::unique_ptr<Gl::GlRenderer> Make(Gl::GlPasses scenes, Gl::GlPasses ui, std::unique_ptr<Gl::GlPass> overlay = nullptr) {
    auto gl = Gl::GlContext::Offscreen(kWidth, kHeight);
    EXPECT_NE(gl, nullptr);
    if (!gl) return nullptr;
    return std::make_unique<Gl::GlRenderer>(std::move(gl), std::move(scenes), std::move(ui), std::move(overlay),
                                            COMBOFORGE_ASSETS_DIR);
  }
  // One whole frame, its five calls in the order the renderer wants, at the size of the offscreen
  // buffer.
  void Frame(Gl::GlRenderer& r) {
    r.BeginFrame(kWidth, kHeight);
    r.DrawScenes(world());
    r.DrawCanvases(world());
    r.DrawOverlay();
    r.EndFrame();
  }
};

TEST_F(GlRendererTest, DrawsItsPassesOverTheClearAndCapturesTheFrameTopRowFirst) {
  Gl::GlPasses scenes;
  scenes.push_back(std::make_unique<Testing::TrianglePass>());
  scenes.push_back(std::make_unique<BrokenPass>());
  // Taken before the list is moved away: moving hands over the owning pointers and leaves the pass
  // itself at its address. The pointer is good only while the renderer keeps the pass.
  auto* triangle = static_cast<Testing::TrianglePass*>(scenes.front().get());
  auto renderer = Make(std::move(scenes), {});
  ASSERT_NE(renderer, nullptr);
  EXPECT_FALSE(renderer->TakeCapture()) << "nothing was asked for";
  renderer->RequestCapture();
  Frame(*renderer);
  EXPECT_EQ(triangle->draws, 1);
  EXPECT_EQ(renderer->drawCalls(), 1);
  auto image = renderer->TakeCapture();
  ASSERT_TRUE(image);
  ASSERT_EQ(image->width, kWidth);
  ASSERT_EQ(image->height, kHeight);
  // Row 0 is the top, so kHeight - 2 = 62 is close to the lower edge. GL reads the bottom row
  // first; a capture left unflipped would have the red corner on top and fail here.
  EXPECT_EQ(Pixel(*image, 1, kHeight - 2), (std::array<std::uint8_t, 4>{255, 0, 0, 255})) << "lower left is red";
  EXPECT_NE(Pixel(*image, 1, 1), (std::array<std::uint8_t, 4>{255, 0, 0, 255})) << "upper left is not";
  EXPECT_TRUE(Testing::MatchesGolden(*image, "renderer_triangle"));
  EXPECT_FALSE(renderer->TakeCapture()) << "a capture is handed over once";
  // A second frame with no new request: the pass is drawn again, yet no capture comes of it.
  Frame(*renderer);
  EXPECT_FALSE(renderer->TakeCapture()) << "only the frame asked for is kept";
  EXPECT_EQ(triangle->draws, 2);
}

TEST_F(GlRendererTest, WithoutPassesAFrameIsTheClearColour) {
  auto renderer = Make({}, {});
  ASSERT_NE(renderer, nullptr);
  renderer->RequestCapture();
  Frame(*renderer);
  auto image = renderer->TakeCapture();
  ASSERT_TRUE(image);
  const auto c = Pixel(*image, kWidth / 2, kHeight / 2);
  // The float colour is scaled to bytes, and the tolerance takes either rounding. Alpha is not
  // compared.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(c[static_cast<std::size_t>(i)], Gl::GlRenderer::kClearColour[i] * 255.0f, 1.0f);
  EXPECT_EQ(renderer->drawCalls(), 0);
}

TEST(GoldenImages, ADifferenceIsCountedAndTheFrameAndTheDifferenceAreWrittenOut) {
  // Rewriting references would make the altered frame below one.
  if (std::getenv("COMBOFORGE_UPDATE_GOLDEN")) GTEST_SKIP() << "references are being rewritten";
  // The reference itself is the frame under test, so the only differences are those made below.
  auto image = Gl::PngFile::Read(Testing::GoldenFolder() / "renderer_triangle.png");
  ASSERT_TRUE(image);
  EXPECT_TRUE(Testing::MatchesGolden(*image, "renderer_triangle"));
  // Flipping the lowest bit of green is the smallest change a pixel can have, so the comparison
  // must be exact to notice it. The image has 96 * 64 = 6144 pixels; number 6000 is at row 62,
  // column 48.
  for (int p : {0, 17, 6000}) image->rgba[static_cast<std::size_t>(p) * 4 + 1] ^= 1;
  const auto result = Testing::MatchesGolden(*image, "renderer_triangle");
  EXPECT_FALSE(result);
  EXPECT_NE(std::string(result.message()).find("3 of 6144 pixels differ"), std::string::npos) << result.message();
  auto actual = Gl::PngFile::Read(Testing::GoldenOutputFolder() / "renderer_triangle.actual.png");
  auto diff = Gl::PngFile::Read(Testing::GoldenOutputFolder() / "renderer_triangle.diff.png");
  ASSERT_TRUE(actual && diff);
  // The file written out must be the altered frame, not the reference.
  EXPECT_EQ(actual->rgba, image->rgba);
  int magenta = 0;
  for (std::size_t i = 0; i < diff->rgba.size(); i += 4)
    magenta += diff->rgba[i] == 255 && diff->rgba[i + 1] == 0 && diff->rgba[i + 2] == 255;
  EXPECT_EQ(magenta, 3);
  // The bytes stay those of the full frame; only the stated width differs.
  image->width = 1;
  EXPECT_FALSE(Testing::MatchesGolden(*image, "renderer_triangle")) << "a frame of another size";
}

TEST(PngFile, KeepsEveryPixelAndRefusesWhatIsNoImage) {
  Testing::ScratchFolder folder;
  Image image;
  image.width = 3;
  image.height = 2;
  // Alphas of 128, 0, 10 and 203 are there to show a loss: (255, 0, 255, 0) has to keep its colour
  // though it is fully transparent, which premultiplying would wipe out.
  image.rgba = {1, 2, 3, 255, 40, 50, 60, 128, 255, 0, 255, 0, 7, 8, 9, 10, 200, 201, 202, 203, 0, 0, 0, 255};
  const auto file = folder.Path() / "shot.png";
  ASSERT_TRUE(Gl::PngFile::Write(image, file));
  auto back = Gl::PngFile::Read(file);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 3);
  EXPECT_EQ(back->height, 2);
  EXPECT_EQ(back->rgba, image.rgba);
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "shot.png.part"));

  // Capturing starts only now, so the count below holds the errors of the failing calls alone.
  LogCapture log;
  std::ofstream(folder.Path() / "torn.png") << "\x89PNG not really";
  EXPECT_FALSE(Gl::PngFile::Read(folder.Path() / "torn.png"));
  EXPECT_FALSE(Gl::PngFile::Read(folder.Path() / "missing.png"));
  EXPECT_FALSE(Gl::PngFile::Write(image, folder.Path() / "no-such-folder" / "x.png"));
  Image wrong = image;
  // This leaves 23 bytes where 3 * 2 * 4 = 24 are needed.
  wrong.rgba.pop_back();
  EXPECT_FALSE(Gl::PngFile::Write(wrong, folder.Path() / "wrong.png"));
  // One error for each refusal: the torn file, the missing file, the missing folder and the wrong
  // byte count.
  EXPECT_EQ(log.Texts(LogLevel::Error).size(), 4u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "torn.png cannot be read"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "x.png cannot be written"));
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "wrong.png"));
}

}  // namespace
