// --record writes the input of a run as a timeline that --input plays back: the bot's game,
// replayed with the same seed on a fresh data folder, is the same game frame for frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app/InputRecorder.h"
#include "platform/app/InputTimeline.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "support/ContextFixture.h"
#include "support/RuntimeFixture.h"
#include "platform/time/Time.h"
#include "support/Process.h"
#include "support/ScratchFolder.h"
#include "support/TextFile.h"

namespace {

using Engine::Testing::ProcessResult;
using Engine::Testing::RunProcess;

// Checks recording and replay at three levels: feeds made in this process and read back, whole
// runs of the game compared by output and saved files, and runtimes stepped with uneven frame
// lengths. The tests of whole runs launch the game through this one function, which puts the asset
// folder on each command line. They give each run its own data folder, because saved progress
// would change how the next run starts. A recording is loaded after its recorder, runtime or
// process has ended, since the file is not finished before that.
ProcessResult Comboforge(const std::string& args) {
  return RunProcess(std::string(COMBOFORGE_EXE) + " --assets " COMBOFORGE_ASSETS_DIR " " + args);
}

// What the game itself says of the play (casts, merges, the level being played, each
// result counted), each line with its frame; none of the bot's own lines.
std::vector<std::string> GameLines(const ProcessResult& r) {
  std::vector<std::string> out;
  std::stringstream s(r.output);
  for (std::string line; std::getline(s, line);)
    for (const char* said : {"EnqueuAction : ", "mergableItemButtonIndex", "IsPlayingTheLevel", "Played "})
      if (line.find(said) != std::string::npos) {
        out.push_back(line);
        // One match is enough; without the break a line holding two of the phrases would be listed
        // twice.
        break;
      }
  return out;
}

// Reads the saved values from the folder of a finished run. A missing key reads as -1, and the
// last element is 1 or 0 for whether LEVEL_INDEX exists, so a stored -1 and an absent key give
// different lists. A failed open is reported as a test failure, but the list is still returned,
// because a fatal assertion cannot be used in a function that returns a value.
std::vector<int> SavedProgress(const std::filesystem::path& data) {
  Engine::PrefsStore store;
  EXPECT_TRUE(store.Open(data));
  return {store.GetInt("LEVEL_INDEX", -1), store.GetInt("INCREMENTAL_LEVEL_INDEX", -1), store.HasKey("LEVEL_INDEX")};
}

using Action = Engine::InputTimeline::Action;

// Each feed in the order it came; a touch that drives the pointer is written once, as the touch.
TEST(InputRecorder, WritesEveryFeedOnceInOrderAndTheFileReadsBackExactly) {
  Engine::Testing::ScratchFolder files;
  const std::string path = (files.Path() / "feeds.json").string();
  Engine::LogCapture capture;
  Engine::Testing::TestContext engine;
  {
    // The braces end the recorder before the file is looked at, so the checks on the file must
    // stay outside them.
    Engine::InputRecorder recorder(path);
    ASSERT_TRUE(recorder.recording());
    using Engine::Input;
    using Engine::TouchPhase;
    Input::BeginFrame();
    Input::FeedTouch(3, TouchPhase::Began, {10.25f, 20.5f});
    // Numbers that suffer when text loses digits: 0.1 has no exact binary form, and 1e-7 written
    // with six decimals would come back as 0.
    Input::FeedTouch(3, TouchPhase::Moved, {0.1f, 1e-7f});
    Input::FeedTouch(3, TouchPhase::Ended, {0.1f, 1e-7f});
    Input::FeedTouch(9, TouchPhase::Ended, {1, 1});  // not down: dropped, not written
    // The button feeds below carry no position of their own; their entries are expected at this
    // one, 300, 480.
    Input::FeedMove(300, 480);
    Input::FeedButton(2, true);
    Input::FeedButton(2, false);
    Input::FeedButton(7, true);  // no such button: not written
  }
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  // Drops what the feeds may have logged, so that the check below judges the loading alone.
  capture.Clear();
  const Engine::InputTimeline t = Engine::InputTimeline::Load(path);
  // The text after << is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(capture.Texts(Engine::LogLevel::Error).empty()) << capture.Texts(Engine::LogLevel::Error).front();
  struct Expected {
    Action::Kind kind;
    float x, y;
    int button, finger;
    Engine::TouchPhase phase;
  };
  // Eight feeds leave six entries, since the unknown finger and the unknown button are dropped.
  // Fields that do not apply to a kind, such as the phase of a move, hold fillers that the loop
  // does not compare.
  const Expected expected[] = {
      {Action::TouchEvent, 10.25f, 20.5f, 0, 3, Engine::TouchPhase::Began},
      {Action::TouchEvent, 0.1f, 1e-7f, 0, 3, Engine::TouchPhase::Moved},
      {Action::TouchEvent, 0.1f, 1e-7f, 0, 3, Engine::TouchPhase::Ended},
      {Action::Move, 300, 480, 0, 0, Engine::TouchPhase::Began},
      {Action::Down, 300, 480, 2, 0, Engine::TouchPhase::Began},
      {Action::Up, 300, 480, 2, 0, Engine::TouchPhase::Began},
  };
  // Fatal on a mismatch, because the loop uses one index for both lists.
  ASSERT_EQ(t.actions().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const Action& a = t.actions()[i];
    const Expected& e = expected[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(a.frame, 0);
    EXPECT_EQ(a.kind, e.kind);
    // Compared exactly and not within a tolerance: a replay needs the very same float.
    EXPECT_EQ(a.x, e.x);
    EXPECT_EQ(a.y, e.y);
    // The kind decides which fields carry meaning: finger and phase for a touch, the button for
    // the rest.
    if (a.kind == Action::TouchEvent) {
      EXPECT_EQ(a.fingerId, e.finger);
      EXPECT_EQ(a.phase, e.phase);
    } else {
      EXPECT_EQ(a.button, e.button);
    }
  }
}

TEST(InputRecord, ABotRunReplayedFromItsRecordingIsTheSameGame) {
  Engine::Testing::ScratchFolder played, replayed, files;
  const std::string timeline = (files.Path() / "run.json").string();
  const ProcessResult bot = Comboforge("--headless --autoplay --levels 2 --seed 7 --record " + timeline +
                                       " --data-dir " + played.Path().string());
  ASSERT_EQ(bot.exitCode, 0) << bot.output;
  // Shows that the bot really played, so that the comparison below has something to compare.
  ASSERT_TRUE(bot.Contains("Autoplay: level 1")) << bot.output;
  EXPECT_FALSE(std::filesystem::exists(timeline + ".tmp"));

  // Started without --autoplay, so the presses come from the file; seed and level count must match
  // the first run.
  const ProcessResult replay = Comboforge("--headless --input " + timeline + " --levels 2 --seed 7 --data-dir " +
                                          replayed.Path().string());
  ASSERT_EQ(replay.exitCode, 0) << replay.output;
  EXPECT_FALSE(replay.Contains("] ERROR ")) << replay.output;
  EXPECT_FALSE(replay.Contains("] WARN ")) << replay.output;
  const auto botLines = GameLines(bot);
  // Guards the next check: two empty lists would be equal as well.
  EXPECT_GT(botLines.size(), 4u) << bot.output;
  EXPECT_EQ(GameLines(replay), botLines);
  EXPECT_TRUE(replay.Contains("Played 2 level(s)")) << replay.output;
  EXPECT_EQ(SavedProgress(replayed.Path()), SavedProgress(played.Path()));
  // Compared as whole text, so one event missing, added or sent with another value is enough to
  // fail.
  EXPECT_EQ(Engine::Testing::ReadTextFile(replayed / "sdk-events.jsonl"),
            Engine::Testing::ReadTextFile(played / "sdk-events.jsonl"));
}

TEST(InputRecord, ARecordingLoadsWithoutComplaintAndHoldsTheBotsPresses) {
  Engine::Testing::ScratchFolder data, files;
  const std::string timeline = (files.Path() / "run.json").string();
  const ProcessResult bot = Comboforge("--headless --autoplay --levels 1 --seed 3 --record " + timeline +
                                       " --data-dir " + data.Path().string());
  ASSERT_EQ(bot.exitCode, 0) << bot.output;
  Engine::LogCapture capture;
  Engine::Testing::TestContext engine;
  const Engine::InputTimeline t = Engine::InputTimeline::Load(timeline);
  EXPECT_TRUE(capture.Texts().empty()) << capture.Texts().front();
  int downs = 0, ups = 0;
  for (const auto& a : t.actions()) {
    // A comparison counts as 1 or 0, so these two lines tally presses and releases.
    downs += a.kind == Engine::InputTimeline::Action::Down;
    ups += a.kind == Engine::InputTimeline::Action::Up;
    // Presses and releases store a position too, so replaying one does not depend on an earlier
    // move.
    EXPECT_TRUE(a.hasPosition);
  }
  EXPECT_GT(downs, 0);
  // A press without its release would leave the button held in a replay.
  EXPECT_EQ(downs, ups);
}

TEST(InputRecord, APathThatCannotBeWrittenIsReportedAndTheRunGoesOn) {
  Engine::Testing::ScratchFolder data;
  // The parent folder is never created, so the file cannot be opened for writing.
  const std::string bad = (data.Path() / "no-such-folder" / "run.json").string();
  const ProcessResult r = Comboforge("--headless --autoplay --levels 1 --seed 3 --record " + bad + " --data-dir " +
                                     data.Path().string());
  // A recording that fails must not turn a good run into a failed one.
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(r.Contains("--record " + bad + ": the input cannot be written there")) << r.output;
  EXPECT_TRUE(r.Contains("Autoplay: level 1")) << r.output;
  EXPECT_FALSE(std::filesystem::exists(bad));
}


// A window's frames take the real time they took: the recording keeps each length that is
// not the fixed step, and a replay (headless, at its fixed step) runs every frame with the
// recorded length, so game time goes the same way frame for frame.
class RecordedSteps : public Engine::Testing::RuntimeFixture {
 protected:
  // Takes both files from the fields below, so a test sets them before StartRuntime(). An unset
  // field leaves its setting alone.
  void Configure(Engine::RuntimeSettings& s) override {
    if (record) s.recordFile = *record;
    if (replay) s.inputFile = *replay;
  }
  // Steps the given number of frames and notes the game time after each. Frames beyond the list of
  // lengths use the plain Step(): Times(8, six lengths) ends with two such frames, and Times(8,
  // {}) consists of nothing else.
  std::vector<double> Times(int frames, const std::vector<float>& lengths) {
    std::vector<double> times;
    for (int i = 0; i < frames; ++i) {
      if (i < static_cast<int>(lengths.size())) runtime->StepWith(lengths[static_cast<std::size_t>(i)]);
      else runtime->Step();
      times.push_back(Engine::Time::timeAsDouble());
    }
    return times;
  }
  std::optional<std::string> record, replay;
};

TEST_F(RecordedSteps, AReplayRunsEachFrameWithTheLengthItWasRecordedWith) {
  const std::string file = (dataDir() / "window.json").string();
  record = file;
  StartRuntime(Fixtures("engine"));
  const std::vector<float> real = {1.0f / 60, 0.0213f, 0.0151f, 1.0f / 60, 0.0402f, 0.0166f};
  const std::vector<double> recorded = Times(8, real);
  runtime.reset();  // writes the file

  const Engine::InputTimeline timeline = Engine::InputTimeline::Load(file);
  EXPECT_FALSE(timeline.StepOf(1)) << "a frame at the fixed step is not written";
  // Frames count from 1, so frame 2 has the second length of the list and frame 5 the fifth.
  // Equality is exact, since a rounded length would shift each later time.
  EXPECT_EQ(timeline.StepOf(2), 0.0213f);
  EXPECT_EQ(timeline.StepOf(5), 0.0402f);

  // Recording is switched off first, or the replaying runtime would be told to write to the file
  // it reads.
  record.reset();
  replay = file;
  StartRuntime(Fixtures("engine"));
  // No lengths are passed here, so the uneven times can come only from the file. They are compared
  // as doubles without a tolerance.
  EXPECT_EQ(Times(8, {}), recorded);
  EXPECT_TRUE(capture->Texts(Engine::LogLevel::Error).empty());
}

}  // namespace
