// The command line, the input timeline and the event type.
#include <gtest/gtest.h>

#include "platform/app/CommandLine.h"
#include "platform/event/Event.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"

using namespace Engine;

namespace {

// Parse reports a bad option in the error text of its result, so the good command line is first
// checked for an empty error. The bad ones cover a missing value, a number out of range, text that
// is no number and an unknown option.
TEST(CommandLineTest, ParsesTheOptionsAndRejectsBadOnes) {
  AppSettings s = CommandLine::Parse({"--headless", "--frames", "600", "--data-dir", "/tmp/x", "--seed", "7",
                                      "--dt", "0.02", "--scene", "Boot", "--levels", "3", "--sdk-delay", "1.5"});
  EXPECT_TRUE(s.error.empty()) << s.error;
  EXPECT_TRUE(s.headless);
  EXPECT_EQ(*s.frames, 600);
  EXPECT_EQ(*s.dataDir, "/tmp/x");
  EXPECT_EQ(s.seed, 7u);
  EXPECT_FLOAT_EQ(s.dt, 0.02f);
  EXPECT_EQ(*s.levels, 3);
  EXPECT_FLOAT_EQ(s.sdkReadyDelay, 1.5f);
  struct Bad {
    std::vector<std::string> args;
    const char* fragment;
  } bad[] = {
      {{"--frames"}, "--frames needs"},          {{"--frames", "-1"}, "--frames must be"},
      {{"--dt", "0"}, "--dt must be"},           {{"--dt", "abc"}, "--dt must be"},
      {{"--bogus"}, "unknown option '--bogus'"}, {{"--levels", "0"}, "--levels must be"},
  };
  for (auto& b : bad) {
    AppSettings r = CommandLine::Parse(b.args);
    EXPECT_NE(r.error.find(b.fragment), std::string::npos) << r.error;
  }
  EXPECT_NE(CommandLine::Usage().find("--data-dir"), std::string::npos);
}

TEST(InputTest, TimelineDrivesPointerEdgesIncludingAPressAndReleaseInOneFrame) {
  LogCapture capture;
  // Input is static state, so what an earlier test left must go first.
  Input::Reset();
  InputTimeline t = InputTimeline::FromJsonText(
      R"([{"frame": 1, "action": "down", "x": 10, "y": 20}, {"frame": 2, "action": "move", "x": 30, "y": 20},
          {"frame": 3, "action": "up"}, {"frame": 4, "action": "down"}, {"frame": 4, "action": "up"},
          {"frame": 5, "action": "jump"}])",
      "t.json");
  // The index counts from 0, so [5] is the sixth action. It is reported, and the five before it
  // still work.
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "t.json: action [5]: unknown action 'jump'"));
  struct Expect {
    bool down, held, up;
    // Actions without coordinates leave the pointer where it was, hence 30 in frames 3 and 4.
    float x;
  } frames[] = {{true, true, false, 10}, {false, true, false, 30}, {false, false, true, 30}, {true, true, true, 30}};
  for (int f = 1; f <= 4; ++f) {
    // Must come before Apply: it ends the edges of the frame before, so the press of frame 1 reads
    // as held but no longer as down in frame 2.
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

TEST(EventTest, ListenersAddedOrRemovedDuringARaise) {
  Event<int> e;
  std::vector<std::string> calls;
  // Declared ahead of the first listener, which captures it by reference and reads it only when
  // raised, after it has been set.
  EventToken second = 0;
  e.Add([&](int v) {
    calls.push_back("first " + std::to_string(v));
    e.Remove(second);
    e.Add([&](int) { calls.push_back("late"); });
  });
  second = e.Add([&](int) { calls.push_back("second"); });
  e.Invoke(1);
  // "second" is removed before its turn and is skipped in the same raise, while "late" has to wait
  // for the next one.
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1"}));
  calls.clear();
  e.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "late"}));
}

}  // namespace
