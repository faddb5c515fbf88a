// The scripted input timeline.
#include <gtest/gtest.h>

#include <limits>

#include "platform/app/InputTimeline.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "support/ContextFixture.h"
#include "support/JsonMutator.h"

using namespace Engine;

namespace {

// Gives JSON text to the timeline parser and looks at both results: the actions it kept and the
// errors it logged. Where playback is checked, each frame calls Input::BeginFrame() before
// Apply(), so that the edges of the last frame are gone when the new actions arrive, and then asks
// Input for the state. A bad entry costs only itself, while text that cannot be read as an array
// gives an empty timeline. The last test sends thousands of damaged texts down the same path.
TEST(InputTimeline, TimelineDrivesPointerEdgesIncludingAPressAndReleaseInOneFrame) {
  LogCapture capture;
  Testing::TestContext engine;
  InputTimeline t = InputTimeline::FromJsonText(
      R"([{"frame": 1, "action": "down", "x": 10, "y": 20}, {"frame": 2, "action": "move", "x": 30, "y": 20},
          {"frame": 3, "action": "up"}, {"frame": 4, "action": "down"}, {"frame": 4, "action": "up"},
          {"frame": 5, "action": "jump"}])",
      "t.json");
  // Entries are counted from 0, so the sixth one is reported as [5]; the five before it still play
  // below.
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "t.json: action [5]: unknown action 'jump'"));
  // Row f - 1 describes frame f. In frame 4 the press and the release arrive together and all
  // three flags are true: held must still show for that frame, or a click this short would be lost
  // to code that asks only for held. Entries without a position keep the last one, so frames 3 and
  // 4 stay at the 30 set by the move in frame 2.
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

// One bad entry and a piece of the message it must cause. Some rows give the whole message, others
// just the part that matters.
struct EntryCase {
  const char* entry;
  const char* error;
};

TEST(InputTimeline, EveryFieldOfAnEntryIsCheckedAndABadEntryIsSkippedWithItsIndex) {
  // The numbers sit just past what a type can hold. 4294967296 is 2^32 and would become 0, a valid
  // button, if it were cut to 32 bits before the check. 1e400 is too large for a double, while
  // 1e39 fits a double but not a float, whose limit is about 3.4e38. A misspelt key such as
  // 'buton' is an error as well, since ignoring it would quietly press the default button.
  const EntryCase cases[] = {
      {R"({"frame": 2, "action": "down", "button": "left"})", "t.json: action [1], field 'button': expected an integer, got a string"},
      {R"({"frame": 2, "action": "down", "button": 3})", "t.json: action [1], field 'button': unknown button 3"},
      {R"({"frame": 2, "action": "down", "button": -1})", "field 'button': unknown button -1"},
      {R"({"frame": 2, "action": "down", "button": 4294967296})", "field 'button': 4294967296 is outside the range"},
      {R"({"frame": -5, "action": "down"})", "t.json: action [1], field 'frame': a frame cannot be negative, got -5"},
      {R"({"frame": 1e400, "action": "down"})", "field 'frame': 1e400 is outside the range"},
      {R"({"frame": 2.5, "action": "down"})", "field 'frame': expected an integer, got a number"},
      {R"({"frame": "2", "action": "down"})", "field 'frame': expected an integer, got a string"},
      {R"({"frame": 2, "action": 1})", "field 'action': expected a string, got an integer"},
      {R"({"frame": 2, "action": "jump"})", "t.json: action [1]: unknown action 'jump'"},
      {R"({"action": "down"})", "t.json: action [1]: needs a \"frame\" and an \"action\""},
      {R"({"frame": 2, "action": "move", "x": "a", "y": 3})", "field 'x': expected a number, got a string"},
      {R"({"frame": 2, "action": "move", "x": 1e39, "y": 3})", "field 'x': 1e+39 is outside the range of this field"},
      {R"({"frame": 2, "action": "move", "x": 4})", "t.json: action [1]: \"x\" and \"y\" come together"},
      {R"({"frame": 2, "action": "move"})", "t.json: action [1]: a move needs \"x\" and \"y\""},
      {R"({"frame": 2, "action": "down", "buton": 1})", "t.json: action [1], field 'buton': unknown key"},
      {R"([2, "down"])", "t.json: action [1]: an action must be an object, got an array"},
      {R"({"frame": 2, "action": "touch", "id": 0, "phase": "tap", "x": 1, "y": 1})",
       "t.json: action [1], field 'phase': unknown phase 'tap' (began, moved, stationary, ended, cancelled)"},
      {R"({"frame": 2, "action": "touch", "id": 0, "phase": 3, "x": 1, "y": 1})",
       "field 'phase': expected a string, got an integer"},
      {R"({"frame": 2, "action": "touch", "id": "zero", "phase": "began", "x": 1, "y": 1})",
       "field 'id': expected an integer, got a string"},
      {R"({"frame": 2, "action": "touch", "phase": "began", "x": 1, "y": 1})",
       "t.json: action [1]: a touch needs \"id\", \"phase\", \"x\" and \"y\""},
      {R"({"frame": 2, "action": "touch", "id": 0, "phase": "began"})",
       "t.json: action [1]: a touch needs \"id\", \"phase\", \"x\" and \"y\""},
      {R"({"frame": 2, "action": "touch", "id": 0, "phase": "began", "x": 1, "y": 1, "button": 0})",
       "t.json: action [1], field 'button': a touch has no button"},
      {R"({"frame": 2, "action": "down", "id": 0})", "t.json: action [1], field 'id': only a touch has an \"id\" and a \"phase\""},
      {R"({"frame": 2, "action": "move", "x": 1, "y": 1, "phase": "moved"})", "field 'phase': only a touch has"},
      {R"({"frame": 2, "action": "step"})", "t.json: action [1]: a step needs \"dt\""},
      {R"({"frame": 2, "action": "step", "dt": 0})", "field 'dt': a step's \"dt\" must be a number of seconds above 0"},
      {R"({"frame": 2, "action": "step", "dt": -0.5})", "field 'dt': a step's \"dt\" must be a number"},
      {R"({"frame": 2, "action": "step", "dt": "fast"})", "field 'dt': expected a number, got a string"},
      {R"({"frame": 2, "action": "step", "dt": 0.02, "x": 1})", "field 'x': a step has only a \"dt\""},
      {R"({"frame": 2, "action": "down", "dt": 0.02})", "field 'dt': only a step has a \"dt\""},
  };
  for (const EntryCase& c : cases) {
    // A new capture for each case, so a message from an earlier entry cannot satisfy a later one.
    LogCapture capture;
    // The bad entry is placed between two good ones, which is why each message speaks of action
    // [1].
    InputTimeline t = InputTimeline::FromJsonText(
        std::string(R"([{"frame": 1, "action": "down", "x": 5, "y": 6}, )") + c.entry + R"(, {"frame": 3, "action": "up"}])",
        "t.json");
    EXPECT_TRUE(capture.Contains(LogLevel::Error, c.error)) << c.entry;
    // Each bad entry causes two messages: the reason, checked above, and the notice that it was
    // skipped.
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "t.json: action [1]: skipped")) << c.entry;
    // Fatal on a mismatch, because the next two lines index the list.
    ASSERT_EQ(t.actions().size(), 2u) << c.entry;  // the good entries around it still play
    EXPECT_EQ(t.actions()[0].kind, InputTimeline::Action::Down);
    EXPECT_EQ(t.actions()[1].kind, InputTimeline::Action::Up);
  }
}

TEST(InputTimeline, TouchActionsFeedTheTouchListWithEveryPhase) {
  LogCapture capture;
  Testing::TestContext engine;
  // Frame 5 has no entry on purpose: finger 0 ended in frame 4 and must be gone by then. The
  // second finger ends by being cancelled instead of lifted.
  InputTimeline t = InputTimeline::FromJsonText(
      R"([{"frame": 1, "action": "touch", "id": 0, "phase": "began", "x": 1, "y": 2},
          {"frame": 2, "action": "touch", "id": 0, "phase": "moved", "x": 3, "y": 2},
          {"frame": 3, "action": "touch", "id": 0, "phase": "stationary", "x": 3, "y": 2},
          {"frame": 4, "action": "touch", "id": 0, "phase": "ended", "x": 3, "y": 2},
          {"frame": 6, "action": "touch", "id": 7, "phase": "began", "x": 5, "y": 5},
          {"frame": 7, "action": "touch", "id": 7, "phase": "cancelled", "x": 6, "y": 5}])",
      "t.json");
  EXPECT_EQ(capture.Texts(LogLevel::Error).size(), 0u);
  // Row f - 1 again describes frame f. A touch is still listed in the frame it ends and disappears
  // in the next, so frame 4 counts 1 and frame 5 counts 0; the other fields of the empty row are
  // not read.
  struct Expect {
    int count, id;
    TouchPhase phase;
    float x;
  } frames[] = {{1, 0, TouchPhase::Began, 1},      {1, 0, TouchPhase::Moved, 3}, {1, 0, TouchPhase::Stationary, 3},
                {1, 0, TouchPhase::Ended, 3},      {0, 0, TouchPhase::Ended, 0}, {1, 7, TouchPhase::Began, 5},
                {1, 7, TouchPhase::Canceled, 6}};
  for (int f = 1; f <= 7; ++f) {
    Input::BeginFrame();
    t.Apply(f);
    const Expect& e = frames[f - 1];
    // Fatal on a mismatch, because GetTouch(0) below needs a touch to be there.
    ASSERT_EQ(Input::touchCount(), e.count) << f;
    if (e.count == 0) continue;
    EXPECT_EQ(Input::GetTouch(0).fingerId, e.id) << f;
    EXPECT_EQ(Input::GetTouch(0).phase, e.phase) << f;
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, e.x) << f;
  }
}

TEST(InputTimeline, ThousandsOfBrokenTimelinesNeverCrashAndEachIsReported) {
  const nlohmann::json good = nlohmann::json::parse(
      R"([{"frame": 1, "action": "down", "x": 10, "y": 20}, {"frame": 2, "action": "move", "x": 30, "y": 20},
          {"frame": 3, "action": "up", "button": 1}, {"frame": 4, "action": "down"}])");
  Engine::Testing::JsonMutator mutator(good, 2026);
  Engine::Testing::TestContext engine;
  LogCapture capture;
  for (int round = 0; round < 3000; ++round) {
    // Leaves only this round's messages, so an error from an earlier text cannot hide a silent
    // one.
    capture.Clear();
    // Takes the kinds of damage in turn, so the rounds are spread evenly over them.
    const auto kind = static_cast<Engine::Testing::JsonMutator::Kind>(round % Engine::Testing::JsonMutator::KindCount);
    const std::string text = mutator.Next(kind);
    InputTimeline t = InputTimeline::FromJsonText(text, "mutant.json");
    // Releases whatever the previous text left pressed, so each round starts from the same input
    // state.
    Input::Reset();
    // No entry can have a later frame than this, so even an absurdly large frame number is not
    // still in the future.
    t.Apply(std::numeric_limits<std::int64_t>::max());
    const auto errors = capture.Texts(LogLevel::Error);
    // Holds for each round, so the mutator must never hand back a text that is still valid. The
    // message carries the whole text, enough to repeat the failure by hand.
    EXPECT_FALSE(errors.empty()) << "kind " << kind << " round " << round << ": " << text;
    // rfind with position 0 can match only at the start, so this asks whether the message begins
    // with the file name.
    for (const auto& e : errors) EXPECT_EQ(e.rfind("mutant.json", 0), 0u) << e;
  }
}

}  // namespace
