// The input timeline.
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "support/ContextFixture.h"

using namespace Engine;

namespace {

TEST(InputTest, TimelineDrivesPointerEdgesIncludingAPressAndReleaseInOneFrame) {
  LogCapture capture;
  Testing::TestContext engine;
  InputTimeline t = InputTimeline::FromJsonText(
      R"([{"frame": 1, "action": "down", "x": 10, "y": 20}, {"frame": 2, "action": "move", "x": 30, "y": 20},
          {"frame": 3, "action": "up"}, {"frame": 4, "action": "down"}, {"frame": 4, "action": "up"},
          {"frame": 5, "action": "jump"}])",
      "t.json");
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "t.json: action [5]: unknown action 'jump'"));
  struct Expect {
    bool down, held, up;
    float x;
  } frames[] = {{true, true, false, 10}, {false, true, false, 30}, {false, false, true, 30}, {true, true, true, 30}};
  for (int f = 1; f <= 4; ++f) {
    Input::BeginFrame();
    t.Apply(f);
    const Expect& e = frames[f - 1];
    EXPECT_EQ(Input::GetMouseButtonDown(0), e.down) << f;
    EXPECT_EQ(Input::GetMouseButton(0), e.held) << f;
    EXPECT_EQ(Input::GetMouseButtonUp(0), e.up) << f;
    EXPECT_FLOAT_EQ(Input::mousePosition().x, e.x) << f;
  }
  InputTimeline broken = InputTimeline::FromJsonText("{not json", "b.json");
  EXPECT_TRUE(broken.actions().empty());
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "b.json: an input timeline must be a JSON array"));
}

}  // namespace
