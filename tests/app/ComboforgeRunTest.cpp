// comboforge run headless on a fresh data folder, then again on the same folder.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/file/DataFolderLock.h"
#include "support/ScratchFolder.h"

namespace {

// What one run left behind. The status is the raw wait status from pclose, not the exit code: 0
// does mean a normal exit with code 0, but other codes have to be taken out with WEXITSTATUS. It
// stays -1 if the shell could not be started.
struct RunResult {
  int status = -1;
  std::vector<std::string> lines;  // stdout and stderr, in order
};

// Runs the game through the shell and returns once it has ended. The shell splits args, so a path
// with a space in it would need quotes.
RunResult Comboforge(const std::string& args) {
  RunResult r;
  const std::string cmd = std::string(COMBOFORGE_EXE) + " " + args + " 2>&1";
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return r;
  // A line longer than the buffer arrives in several pieces, so the output is joined first and
  // split into lines only after the pipe has closed.
  char buf[4096];
  std::string out;
  while (std::fgets(buf, sizeof buf, p)) out += buf;
  r.status = ::pclose(p);
  std::stringstream s(out);
  for (std::string line; std::getline(s, line);) r.lines.push_back(line);
  return r;
}

// Index of the first line at or after `from` that contains text, or -1.
long Find(const std::vector<std::string>& lines, const std::string& text, long from = 0) {
  // From past the last line the search finds nothing and gives -1. A negative from must not be
  // passed, so callers check an earlier result before they search on from it.
  for (long i = from; i < static_cast<long>(lines.size()); ++i)
    if (lines[static_cast<std::size_t>(i)].find(text) != std::string::npos) return i;
  return -1;
}

// A file that cannot be opened counts as 0 lines, and a last line without a newline counts as one.
std::size_t CountLines(const std::string& path) {
  std::ifstream in(path);
  std::size_t n = 0;
  for (std::string line; std::getline(in, line);) ++n;
  return n;
}

TEST(ComboforgeRun, HeadlessRunLogsTheSpineInOrderAndASecondRunContinues) {
  Engine::Testing::ScratchFolder data;
  // The bot plays (a headless run without it has nobody casting, and loses).
  const std::string args = "--headless --autoplay --frames 3000 --assets " COMBOFORGE_ASSETS_DIR " --data-dir " + data.Path().string();
  RunResult first = Comboforge(args);
  ASSERT_EQ(first.status, 0);
  // Each search starts on the line after the previous match. That checks the order, and makes the
  // two "GameEvent : OnSceneLoaded" steps match two different lines.
  long at = 0;
  for (const char* step : {"GameEvent : OnDataLoaded", "GameEvent : OnSceneLoaded", "Scene 'Boot' loaded",
                           "BootSceneLoader : waiting", "the publisher SDK is ready", "GameEvent : OnSceneLoadBegin",
                           "Scene 'Level01' loaded", "GameEvent : OnSceneLoaded", "Marlowen : LevelStarted(1)",
                           "Marlowen : LevelComplete(1)", "Scene 'Level02' loaded"}) {
    long next = Find(first.lines, step, at);
    ASSERT_GE(next, 0) << "missing, or out of order: " << step;
    at = next + 1;
  }
  EXPECT_EQ(Find(first.lines, "ERROR"), -1);
  EXPECT_EQ(Find(first.lines, "WARN"), -1);
  const std::string events = (data.Path() / "sdk-events.jsonl").string();
  // Counted before the second run starts, because that run appends to the same file and the last
  // check compares the two counts.
  const std::size_t afterFirst = CountLines(events);
  EXPECT_GE(afterFirst, 5u);
  EXPECT_GT(CountLines((data.Path() / "log.txt").string()), 10u);

  // The second run starts from the saved level, and the SDK file keeps growing.
  RunResult second = Comboforge(args);
  ASSERT_EQ(second.status, 0);
  long loaded = Find(second.lines, "Scene 'Level01' loaded");
  // The text stops before the level's last digit, so it matches whichever level is resumed.
  // Without this check a run that loaded no level at all would also pass the one for Level01.
  long resumed = Find(second.lines, "Loading scene 'Level0");
  ASSERT_GE(resumed, 0);
  EXPECT_EQ(loaded, -1) << "the second run went back to the first level";
  EXPECT_GT(CountLines(events), afterFirst);
}

TEST(ComboforgeRun, LevelsStopsTheRunAfterThatManyResults) {
  Engine::Testing::ScratchFolder data;
  RunResult r = Comboforge("--headless --autoplay --levels 2 --assets " COMBOFORGE_ASSETS_DIR " --data-dir " + data.Path().string());
  ASSERT_EQ(r.status, 0);
  EXPECT_GE(Find(r.lines, "Marlowen : LevelComplete(2)"), 0);
  EXPECT_GE(Find(r.lines, "Played 2 level(s); stopping as --levels asked"), 0);
  // The absence of a third start shows that the run stopped at the second result instead of
  // playing on and merely reporting two.
  EXPECT_EQ(Find(r.lines, "Marlowen : LevelStarted(3)"), -1);
}

TEST(ComboforgeRun, BadCommandLineAndHelp) {
  RunResult bad = Comboforge("--frames lots");
  // The raw status holds the exit code in its higher byte on Linux, where code 2 arrives as 512,
  // so it cannot be compared with 2 directly.
  EXPECT_EQ(WEXITSTATUS(bad.status), 2);
  EXPECT_GE(Find(bad.lines, "--frames must be a whole number"), 0);
  RunResult help = Comboforge("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_GE(Find(help.lines, "--data-dir"), 0);
}

TEST(ComboforgeRun, MissingContentFailsWithAClearMessage) {
  Engine::Testing::ScratchFolder data;
  // The assets path lies inside the scratch folder, where nothing creates "nowhere", so it is
  // missing on whatever machine the test runs.
  RunResult r = Comboforge("--headless --frames 5 --assets " + (data.Path() / "nowhere").string() + " --data-dir " +
                     data.Path().string());
  EXPECT_EQ(WEXITSTATUS(r.status), 1);
  EXPECT_GE(Find(r.lines, "does not exist"), 0);
}

// Every file of the folder with its bytes.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder) {
  // Only the top level of the folder is listed, keyed by file name. Comparing two of these maps
  // shows a file that was added, removed or changed.
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    files[entry.path().filename().string()] = bytes.str();
  }
  return files;
}

TEST(ComboforgeRun, ASecondCopyOnTheSameDataFolderSaysWhoHoldsItAndTouchesNothing) {
  Engine::Testing::ScratchFolder data;
  const std::string args = "--headless --frames 300 --assets " COMBOFORGE_ASSETS_DIR " --data-dir " + data.Path().string();
  // A full run first, so the folder holds real files by the time the snapshot is taken; on an
  // empty folder the comparison would show only that nothing was added.
  ASSERT_EQ(Comboforge(args).status, 0);
  const auto before = Snapshot(data.Path());
  Engine::DataFolderLock holder;  // this test process plays the first copy
  ASSERT_EQ(holder.Acquire(data.Path()), Engine::DataFolderLock::Result::Locked);
  RunResult second = Comboforge(args);
  EXPECT_EQ(WEXITSTATUS(second.status), 3);
  // Both output streams are in lines, so a single line means the refused copy printed nothing but
  // its refusal.
  ASSERT_EQ(second.lines.size(), 1u) << ::testing::PrintToString(second.lines);
  EXPECT_NE(second.lines[0].find("is in use"), std::string::npos) << second.lines[0];
  // The lock is held by this test process, so its own pid is the one the message has to name.
  EXPECT_NE(second.lines[0].find("process " + std::to_string(::getpid())), std::string::npos) << second.lines[0];
  EXPECT_EQ(Snapshot(data.Path()), before);
  // The last run shows that the refusal came from the lock alone: once it is released, the same
  // command works again.
  holder.Release();
  EXPECT_EQ(Comboforge(args).status, 0);
}

TEST(ComboforgeRun, LevelsOneRunThreeTimesPlaysTheFirstThreeLevels) {
  Engine::Testing::ScratchFolder data;
  const std::string args = "--headless --autoplay --levels 1 --assets " COMBOFORGE_ASSETS_DIR " --data-dir " + data.Path().string();
  // Each pass is a new process, so the saved data folder is all that carries the progress from one
  // level to the next.
  for (int level = 1; level <= 3; ++level) {
    RunResult r = Comboforge(args);
    ASSERT_EQ(r.status, 0) << level;
    EXPECT_GE(Find(r.lines, "Marlowen : LevelComplete(" + std::to_string(level) + ")"), 0) << level;
    EXPECT_GE(Find(r.lines, "Played 1 level(s); stopping as --levels asked"), 0) << level;
    // The run ends at the result's next step: the next level is saved, not loaded.
    EXPECT_EQ(Find(r.lines, "Loading scene 'Level0" + std::to_string(level + 1) + "'"), -1) << level;
  }
}

// A copy of the game's content with one more scene, "Demo", that is not a level.
void CopyAssetsWithDemo(const std::filesystem::path& to) {
  // The copy has to come first: build.json is then replaced in it, and the new scene goes into the
  // scenes folder it brought along. Both streams are temporaries, closed at the end of their
  // statements, so the files are complete before a run reads them.
  std::filesystem::copy(COMBOFORGE_ASSETS_DIR, to, std::filesystem::copy_options::recursive);
  std::ofstream(to / "build.json", std::ios::trunc)
      << R"({"scenes": ["Boot", "Level01", "Level02", "Level03", "Level04", "Level05", "Demo"]})";
  std::ofstream(to / "scenes" / "Demo.json") << R"({"objects": [{"name": "DemoStage"}]})";
}

TEST(ComboforgeRun, SceneOptionStartsThatSceneAndStaysInIt) {
  Engine::Testing::ScratchFolder data, assets;
  CopyAssetsWithDemo(assets.Path());
  RunResult r = Comboforge("--headless --frames 300 --scene Demo --assets " + assets.Path().string() + " --data-dir " +
                           data.Path().string());
  ASSERT_EQ(r.status, 0);
  const long loaded = Find(r.lines, "Scene 'Demo' loaded");
  ASSERT_GE(loaded, 0);
  // The search starts at the line that reports Demo as loaded, so the loading messages that lead
  // up to it do not count.
  EXPECT_EQ(Find(r.lines, "Loading scene", loaded), -1) << "the run left the scene it was started in";
  EXPECT_GE(Find(r.lines, "Combo Forge stopping after 300 frames"), 0);
  EXPECT_EQ(Find(r.lines, "ERROR"), -1);
}

TEST(ComboforgeRun, ExitStatusSaysHowTheRunEnded) {
  Engine::Testing::ScratchFolder data, noLevels;
  std::filesystem::copy(COMBOFORGE_ASSETS_DIR, noLevels.Path(), std::filesystem::copy_options::recursive);
  // Takes out Level01.json to Level08.json and leaves the rest of the content in place. remove
  // returns false for a file that is not there, so a shorter set of levels does no harm.
  for (int i = 1; i <= 8; ++i) std::filesystem::remove(noLevels / "scenes" / ("Level0" + std::to_string(i) + ".json"));
  const std::string dataDir = " --data-dir " + data.Path().string();
  // One command line, the exit code it must give, and a text that must appear somewhere in its
  // output.
  struct Case {
    std::string args;
    int status;
    const char* line;
  } cases[] = {
      {"--headless --frames 10 --assets " COMBOFORGE_ASSETS_DIR + dataDir, 0, "Combo Forge stopping after 10 frames"},
      {"--headless --dt 1e-300", 2, "--dt 1e-300 is outside the range of a float"},
      {"--headless --frames 10 --scene Nowhere --assets " COMBOFORGE_ASSETS_DIR + dataDir, 1,
       "Scene 'Nowhere' is not in the build list"},
      {"--headless --frames 2000 --assets " + noLevels.Path().string() + dataDir, 1,
       "none of the 8 levels of GameDataManager can be loaded; the game stops"},
  };
  for (const Case& c : cases) {
    RunResult r = Comboforge(c.args);
    // WEXITSTATUS means something only for a process that exited by itself, so a run ended by a
    // signal has to stop the test here.
    ASSERT_TRUE(WIFEXITED(r.status)) << c.args;
    EXPECT_EQ(WEXITSTATUS(r.status), c.status) << c.args;
    EXPECT_GE(Find(r.lines, c.line), 0) << c.args;
  }
}

}  // namespace
