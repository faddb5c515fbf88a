// The frame-time overlay over a frame of the GL renderer: the smoothed frame time as text and
// a graph, upper left, green, reproducible with a fixed step.
#include <gtest/gtest.h>

#include "platform/debug/DebugOverlay.h"
#include "platform/debug/OverlayLabels.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/time/Time.h"
#include "support/ContextFixture.h"
#include "support/Golden.h"
#include "support/SoftwareGl.h"

using namespace Engine;

namespace {

// Draws whole frames off screen and reads the last one back. The renderer owns the overlay pass;
// the fixture only keeps a plain pointer to read its text.
class DebugOverlayTest : public Testing::ContextFixture {
 protected:
  static constexpr int kWidth = 540, kHeight = 960;
  void SetUp() override {
    Testing::PinSoftwareGl();
    auto gl = Gl::GlContext::Offscreen(kWidth, kHeight);
    ASSERT_NE(gl, nullptr);
    auto pass = std::make_unique<Debug::DebugOverlay>();
    // Taken before the pass is moved into the renderer, and valid only as long as the renderer
    // keeps the pass.
    overlay = pass.get();
    renderer = std::make_unique<Gl::GlRenderer>(std::move(gl), Gl::GlPasses{}, Gl::GlPasses{}, std::move(pass),
                                                COMBOFORGE_ASSETS_DIR);
  }
  std::optional<Image> Frames(int count, float dt) {
    for (int i = 0; i < count; ++i) {
      Time::BeginFrame(dt);
      // Only the last frame is captured, and the request comes before that frame begins. With a
      // count of 0 nothing is drawn or requested.
      if (i == count - 1) renderer->RequestCapture();
      renderer->BeginFrame(kWidth, kHeight);
      renderer->DrawScenes(world());
      renderer->DrawCanvases(world());
      renderer->DrawOverlay();
      renderer->EndFrame();
    }
    return renderer->TakeCapture();
  }
  std::unique_ptr<Gl::GlRenderer> renderer;
  Debug::DebugOverlay* overlay = nullptr;
};

// Strongly green pixels in a rectangle of the image.
int GreenPixels(const Image& image, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      // Four bytes to a pixel, row after row: in an image 540 wide, pixel (1, 2) starts at byte (2
      // * 540 + 1) * 4 = 4324. The right and lower bounds are exclusive, and the rectangle must
      // lie inside the image, as nothing here checks it.
      const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4];
      // The comparison adds 1 or 0. Faint edge pixels of the letters fall below 200 and are not
      // counted.
      n += p[1] > 200 && p[0] < 80 && p[2] < 80;
    }
  return n;
}

TEST_F(DebugOverlayTest, ShowsTheFrameTimeUpperLeftInGreenWithAGraph) {
  auto image = Frames(30, 1.0f / 60.0f);
  ASSERT_TRUE(image);
  EXPECT_EQ(overlay->text(), "16.7 ms (60 fps)");
  EXPECT_GT(renderer->drawCalls(), 0);
  // 2% of the height, 960 * 2 / 100 = 19 pixels, so the text and graph are looked for in the top
  // 95 rows.
  const int line = kHeight * 2 / 100;
  EXPECT_GT(GreenPixels(*image, 0, 0, kWidth / 2, line * 5), 50);
  EXPECT_EQ(GreenPixels(*image, 0, kHeight / 4, kWidth, kHeight), 0) << "nothing below the overlay";
  EXPECT_EQ(GreenPixels(*image, kWidth / 2, 0, kWidth, kHeight), 0) << "nothing right of it";
  EXPECT_TRUE(Testing::MatchesGolden(*image, "overlay_60fps"));
}

TEST_F(DebugOverlayTest, TheTextFollowsTheFrameTimeSmoothly) {
  Frames(1, 1.0f / 30.0f);
  EXPECT_EQ(overlay->text(), "33.3 ms (30 fps)") << "the first frame is taken as it is";
  // A tenth of the way to each new frame time: 1/60 s frames bring it down over many frames.
  Frames(1, 1.0f / 60.0f);
  // 33.33 - (33.33 - 16.67) / 10 = 31.67 ms, and 1000 / 31.67 rounds to 32 fps.
  EXPECT_EQ(overlay->text(), "31.7 ms (32 fps)");
  // After 200 frames 0.9^200 of the gap is left, far too little to show in one decimal.
  Frames(200, 1.0f / 60.0f);
  EXPECT_EQ(overlay->text(), "16.7 ms (60 fps)");
}

TEST(DebugOverlayLabelsTest, WithoutTheReadoutOnlyPostedLabelsAreDrawnWhereTheySay) {
  Testing::TestContext engine;
  Testing::PinSoftwareGl();
  constexpr int kWidth = 540, kHeight = 960;
  auto gl = Gl::GlContext::Offscreen(kWidth, kHeight);
  ASSERT_NE(gl, nullptr);
  auto pass = std::make_unique<Debug::DebugOverlay>(false);
  Gl::GlRenderer renderer(std::move(gl), Gl::GlPasses{}, Gl::GlPasses{}, std::move(pass), COMBOFORGE_ASSETS_DIR);
  // Draws and captures one frame. The label is posted after the time step and before drawing, so
  // it belongs to this frame.
  const auto frame = [&](bool label) {
    Time::BeginFrame(1.0f / 60.0f);
    if (label) Debug::OverlayLabels::Label({Rect{0, 200, kWidth, 19}, "16.7 ms (60 fps)", 19, Color{0, 1, 0, 1}});
    renderer.RequestCapture();
    renderer.BeginFrame(kWidth, kHeight);
    renderer.DrawScenes(*engine.context.world);
    renderer.DrawCanvases(*engine.context.world);
    renderer.DrawOverlay();
    renderer.EndFrame();
    return renderer.TakeCapture();
  };
  auto empty = frame(false);
  ASSERT_TRUE(empty);
  EXPECT_EQ(renderer.drawCalls(), 0) << "nothing to draw: ImGui is not even started";
  EXPECT_EQ(GreenPixels(*empty, 0, 0, kWidth, kHeight), 0);
  auto labelled = frame(true);
  ASSERT_TRUE(labelled);
  EXPECT_GT(GreenPixels(*labelled, 0, 200, kWidth / 2, 219), 20) << "the label's row";
  // The label covers rows 200 to 218. The checks above and below it leave out a few rows for soft
  // edges.
  EXPECT_EQ(GreenPixels(*labelled, 0, 0, kWidth, 198), 0);
  EXPECT_EQ(GreenPixels(*labelled, 0, 222, kWidth, kHeight), 0);
  auto after = frame(false);
  EXPECT_EQ(GreenPixels(*after, 0, 0, kWidth, kHeight), 0) << "a label lasts one frame";
}

}  // namespace
