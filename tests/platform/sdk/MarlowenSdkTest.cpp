/*
 * Takes MarlowenSdk through Configure, Initialize, Update and the level reports, and reads back
 * the events file it writes into a scratch data folder. The SDK is called through static functions
 * and its state outlives a test, so the fixture resets it on both sides of each one. Configure
 * comes first in every run, because it sets the folder and the ready delay that Initialize and
 * Update then work with. The later tests turn to a file that cannot be created, ends in half a
 * line or sits on a full disk: reports may be lost there, but callbacks must still run.
 */
#include "platform/sdk/MarlowenSdk.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/log/Log.h"
#include "support/ContextFixture.h"
#include "support/ScratchFolder.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Testing::ScratchFolder;

// Opens the file anew on each call, so it sees only what has really reached the file by then. A
// missing file gives an empty list, and a last line without a line break still counts as a line.
std::vector<std::string> Lines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// TearDown runs before the members are destroyed, so the SDK is reset while its data folder still
// exists.
class MarlowenSdkTest : public Testing::ContextFixture {
 protected:
  void SetUp() override { MarlowenSdk::Reset(); }
  void TearDown() override { MarlowenSdk::Reset(); }
  fs::path Events() const { return dir_ / MarlowenSdk::kEventsFileName; }
  ScratchFolder dir_;
};

TEST_F(MarlowenSdkTest, WithoutDelayInitializeMakesItReadyAndRunsListenersOnce) {
  MarlowenSdk::Configure(dir_.Path().string());
  int early = 0, late = 0;
  MarlowenSdk::AddReadyListener([&] { ++early; });
  EXPECT_FALSE(MarlowenSdk::IsReady());
  MarlowenSdk::Initialize();
  EXPECT_TRUE(MarlowenSdk::IsReady());
  EXPECT_EQ(early, 1);
  MarlowenSdk::AddReadyListener([&] { ++late; });
  EXPECT_EQ(late, 1);  // added while ready: called at once
  // Neither a second Initialize nor an Update while ready may call the listeners again or add
  // lines; the file comparison below would show a repeated event.
  MarlowenSdk::Initialize();
  MarlowenSdk::Update(1.0f);
  EXPECT_EQ(early, 1);
  EXPECT_EQ(late, 1);
  EXPECT_EQ(Lines(Events()),
            (std::vector<std::string>{R"({"event":"Initialize"})", R"({"event":"Ready"})"}));
}

TEST_F(MarlowenSdkTest, WithDelayItBecomesReadyInTheUpdateThatReachesIt) {
  struct Case {
    float delay;
    float dt;
    int readyOnUpdate;  // 1-based
  };
  // The expected number is the first update at which the summed time reaches the delay. For 0.5 in
  // steps of 0.2 the sum is 0.4 after two updates and 0.6 after three, so 3; a step of 1.0 passes
  // 0.05 at once, so 1.
  const Case cases[] = {
      {0.3f, 0.1f, 3},  // 3 x 0.1f sums to a hair below 0.3f
      {1.0f, 1.0f / 60.0f, 60},
      {0.5f, 0.2f, 3},
      {0.05f, 1.0f, 1},
      {3.0f, 0.0f, -1},  // time does not move: never ready
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "delay " << c.delay << " dt " << c.dt);
    MarlowenSdk::Reset();
    MarlowenSdk::Configure(dir_.Path().string(), c.delay);
    // Five seconds are longer than every delay in the table. Were they counted, the SDK would be
    // ready right after Initialize and the check there would fail.
    for (int i = 0; i < 5; ++i) MarlowenSdk::Update(1.0f);  // before Initialize: not counted
    int update = 0;
    int calls = 0;
    int calledOnUpdate = 0;
    // Reads the loop counter by reference, which tells in which Update the call was made.
    MarlowenSdk::AddReadyListener([&] {
      ++calls;
      calledOnUpdate = update;
    });
    MarlowenSdk::Initialize();
    EXPECT_FALSE(MarlowenSdk::IsReady());
    int readyOnUpdate = -1;
    // The limit of 200 ends the case that never gets ready and leaves room for the 60 updates of
    // the slowest one. The counter moves on once more after a hit, so the hit is kept in its own
    // variable.
    for (update = 1; update <= 200 && readyOnUpdate < 0; ++update) {
      MarlowenSdk::Update(c.dt);
      if (MarlowenSdk::IsReady()) readyOnUpdate = update;
    }
    EXPECT_EQ(readyOnUpdate, c.readyOnUpdate);
    EXPECT_EQ(calls, c.readyOnUpdate < 0 ? 0 : 1);
    if (calls == 1) {
      EXPECT_EQ(calledOnUpdate, c.readyOnUpdate);  // ran inside that Update
    }
  }
}

TEST_F(MarlowenSdkTest, ReportsAreAppendedInOrderAndCallbacksRunAfterTheirLine) {
  MarlowenSdk::Configure(dir_.Path().string());
  MarlowenSdk::Initialize();
  std::vector<std::string> seenByCallback;
  // Reads the file from inside the callback, so the report's line must already be written out and
  // visible to another stream when the callback runs.
  auto lastLine = [&] { seenByCallback.push_back(Lines(Events()).back()); };
  MarlowenSdk::LevelStarted(1, lastLine);
  MarlowenSdk::LevelCompleted(1, lastLine);
  MarlowenSdk::LevelStarted(2, lastLine);
  MarlowenSdk::LevelFailed(2, lastLine, "Dojo \"night\"");
  MarlowenSdk::LevelCompleted(6, lastLine, "Forest");
  MarlowenSdk::LevelStarted(7, nullptr);  // no callback is fine

  const std::vector<json> expected = {
      {{"event", "Initialize"}},
      {{"event", "Ready"}},
      {{"event", "LevelStarted"}, {"level", 1}},
      {{"event", "LevelCompleted"}, {"level", 1}},
      {{"event", "LevelStarted"}, {"level", 2}},
      {{"event", "LevelFailed"}, {"level", 2}, {"name", "Dojo \"night\""}},
      {{"event", "LevelCompleted"}, {"level", 6}, {"name", "Forest"}},
      {{"event", "LevelStarted"}, {"level", 7}},
  };
  std::vector<std::string> lines = Lines(Events());
  ASSERT_EQ(lines.size(), expected.size());
  // Comparing parsed values leaves out key order and spacing; the two exact strings below pin
  // those down, along with the escaped quotes and the missing "name" key when no name is given.
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(json::parse(lines[i]), expected[i]);
  EXPECT_EQ(lines[2], R"({"event":"LevelStarted","level":1})");
  EXPECT_EQ(lines[5], R"({"event":"LevelFailed","level":2,"name":"Dojo \"night\""})");
  EXPECT_EQ(seenByCallback, std::vector<std::string>(lines.begin() + 2, lines.begin() + 7));
}

TEST_F(MarlowenSdkTest, ReportsBeforeReadyAreStillTakenAndTheFileIsAppendedAcrossRuns) {
  // No Update follows, so the ten seconds never pass and the first run leaves no Ready line.
  MarlowenSdk::Configure(dir_.Path().string(), 10.0f);
  MarlowenSdk::Initialize();
  int called = 0;
  MarlowenSdk::LevelStarted(1, [&] { ++called; });
  EXPECT_EQ(called, 1);
  MarlowenSdk::Reset();  // a second run of the game on the same data folder
  MarlowenSdk::Configure(dir_.Path().string());
  MarlowenSdk::Initialize();
  EXPECT_EQ(Lines(Events()),
            (std::vector<std::string>{R"({"event":"Initialize"})",
                                      R"({"event":"LevelStarted","level":1})",
                                      R"({"event":"Initialize"})", R"({"event":"Ready"})"}));
}

TEST_F(MarlowenSdkTest, UnwritableFileWarnsOnceAndCallbacksStillRun) {
  // A plain file in the place of a parent folder makes "plain/sub" impossible to create, whatever
  // rights the test runs with.
  std::ofstream(dir_ / "plain") << "x";
  for (const std::string& dataDir : {(dir_ / "plain" / "sub").string(), std::string()}) {
    SCOPED_TRACE("data folder '" + dataDir + "'");
    MarlowenSdk::Reset();
    LogCapture log;
    MarlowenSdk::Configure(dataDir);
    MarlowenSdk::Initialize();
    int called = 0;
    MarlowenSdk::LevelStarted(1, [&] { ++called; });
    MarlowenSdk::LevelFailed(1, [&] { ++called; });
    EXPECT_EQ(called, 2);
    EXPECT_TRUE(MarlowenSdk::IsReady());
    // Initialize and two reports all had something to write, yet only one warning may come of it.
    ASSERT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
    if (!dataDir.empty()) {
      EXPECT_TRUE(log.Contains(LogLevel::Warning, dataDir));
    }
  }
}

TEST_F(MarlowenSdkTest, BadInputIsMadeSafe) {
  LogCapture log;
  MarlowenSdk::Configure(dir_.Path().string(), -2.0f);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "ready delay"));
  MarlowenSdk::Initialize();
  EXPECT_TRUE(MarlowenSdk::IsReady());  // a negative delay counts as none
  // The SDK is ready here, so a listener would be called at once; a null one has to be skipped.
  MarlowenSdk::AddReadyListener(nullptr);
  // A name that is not UTF-8 is written with a replacement character instead of throwing.
  MarlowenSdk::LevelCompleted(3, nullptr, "bad\xff name");
  json last = json::parse(Lines(Events()).back());
  EXPECT_EQ(last["name"], "bad\xEF\xBF\xBD name");
}

TEST_F(MarlowenSdkTest, ATornLastReportIsCutOffBeforeTheNextRunAppends) {
  // One whole line and half of another without a line break, as a run that stopped in the middle
  // of a write would leave it.
  std::ofstream(Events(), std::ios::binary) << "{\"event\":\"Initialize\"}\n{\"event\":\"LevelCompleted\",\"l";
  LogCapture log;
  MarlowenSdk::Configure(dir_.Path().string());
  MarlowenSdk::Initialize();
  MarlowenSdk::LevelStarted(2, nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Cut a torn last line"));
  const std::vector<std::string> lines = Lines(Events());
  // The old Initialize is kept, and the new run adds Initialize, Ready and LevelStarted. Appending
  // straight after the half line would have joined two reports into one line that is not JSON.
  ASSERT_EQ(lines.size(), 4u);
  for (const std::string& line : lines) EXPECT_TRUE(json::accept(line)) << line;
  EXPECT_EQ(json::parse(lines[3])["level"], 2);
}

TEST_F(MarlowenSdkTest, AReportFileOnAFullDiskIsSaidOnceAndTheGameGoesOn) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
  // The device can be opened but refuses each write for lack of space, so this failure shows up at
  // writing, not at opening as in the test above.
  fs::create_symlink("/dev/full", Events());
  LogCapture log;
  MarlowenSdk::Configure(dir_.Path().string());
  MarlowenSdk::Initialize();
  int called = 0;
  for (int level = 1; level <= 3; ++level) MarlowenSdk::LevelCompleted(level, [&] { ++called; });
  EXPECT_EQ(called, 3);
  EXPECT_TRUE(MarlowenSdk::IsReady());
  EXPECT_EQ(log.Count("cannot write to"), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "No space left"));
}

}  // namespace
}  // namespace Engine
