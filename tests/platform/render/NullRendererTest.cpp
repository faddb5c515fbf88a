// The null renderer holds a frame loop to the order of a frame's calls and keeps no capture.
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/object/World.h"
#include "platform/render/NullRenderer.h"

using namespace Engine;

namespace {

TEST(NullRenderer, CountsWholeFramesAndReportsAWrongOrderOnce) {
  LogCapture capture;
  World world;
  NullRenderer r;
  for (int i = 0; i < 3; ++i) {
    r.BeginFrame(540, 960);
    r.DrawScenes(world);
    r.DrawCanvases(world);
    r.DrawOverlay();
    r.EndFrame();
  }
  EXPECT_EQ(r.frames(), 3);
  EXPECT_EQ(r.width(), 540);
  EXPECT_EQ(r.height(), 960);
  EXPECT_TRUE(capture.Records().empty());
  r.RequestCapture();
  for (int i = 0; i < 2; ++i) {
    r.BeginFrame(540, 960);
    r.DrawCanvases(world);  // scenes skipped
    r.DrawOverlay();
    r.EndFrame();
  }
  EXPECT_FALSE(r.TakeCapture().has_value());
  EXPECT_EQ(capture.Texts(LogLevel::Error).size(), 1u);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Renderer: DrawCanvases called out of order"));
}

}  // namespace
