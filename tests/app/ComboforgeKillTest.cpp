// comboforge killed with SIGKILL at random moments, again and again on one data folder:
// after every kill the saved progression must be in step with itself and never behind what
// an earlier kill found, and every whole line of the SDK report file must parse. Takes
// about three minutes: a run is killed 200 times, 0.05 to 1.5 s after its start.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <time.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "support/ScratchFolder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Progression {
  int levels = 0;
  int loopStart = 0;
};

Progression ReadProgression() {
  std::ifstream in(fs::path(COMBOFORGE_ASSETS_DIR) / "data" / "GameDataManager.json");
  const nlohmann::json asset = nlohmann::json::parse(in);
  return {static_cast<int>(asset["fields"]["_levelDatas"].size()),
          asset["fields"]["_levelStartIndexWhenLooped"].get<int>()};
}

// The saved integers of the store, read the way a next run would find them.
std::map<std::string, long long> SavedInts(const fs::path& file) {
  std::map<std::string, long long> values;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* rows = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, value FROM prefs WHERE typeof(value) = 'integer'", -1, &rows, nullptr);
    while (sqlite3_step(rows) == SQLITE_ROW)
      values[reinterpret_cast<const char*>(sqlite3_column_text(rows, 0))] = sqlite3_column_int64(rows, 1);
    sqlite3_finalize(rows);
  }
  sqlite3_close(db);
  return values;
}

pid_t Start(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

TEST(ComboforgeKill, TwoHundredKillsLeaveTheProgressionInStepAndEveryReportLineWhole) {
  constexpr int kKills = 200;
  const Progression list = ReadProgression();
  ASSERT_GT(list.levels, list.loopStart);
  Engine::Testing::ScratchFolder data;
  const fs::path events = data / "sdk-events.jsonl";
  // The bot plays, so levels are won and the progression moves between kills.
  const std::vector<std::string> args = {COMBOFORGE_EXE, "--headless", "--autoplay", "--seconds", "100000",
                                         "--assets", COMBOFORGE_ASSETS_DIR, "--data-dir", data.Path().string()};
  std::mt19937 random(6006);
  std::uniform_int_distribution<long> killAfterMs(50, 1500);

  long long completedBefore = 0;
  std::uintmax_t checkedUpTo = 0;  // the report file is whole up to here
  std::size_t reportLines = 0;
  int inconsistent = 0, brokenLines = 0, tornEnds = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    const pid_t child = Start(args);
    ASSERT_GT(child, 0);
    const long ms = killAfterMs(random);
    timespec wait{ms / 1000, (ms % 1000) * 1000000L};
    while (::nanosleep(&wait, &wait) != 0) {
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "kill " << kill << ": the run ended by itself with status " << status;

    auto saved = SavedInts(data / "prefs.sqlite");
    if (saved.count("INCREMENTAL_LEVEL_INDEX")) {
      const long long n = saved["INCREMENTAL_LEVEL_INDEX"];
      const long long index = n < list.levels ? n : list.loopStart + (n - list.levels) % (list.levels - list.loopStart);
      const long long loops = n < list.levels ? 0 : 1 + (n - list.levels) / (list.levels - list.loopStart);
      const bool ok = n >= completedBefore && saved["LEVEL_INDEX"] == index &&
                      saved["NUMBER_OF_LEVEL_LOOP_COMPLETE"] == loops && saved["NUMBER_OF_ATTEMPT_PER_LEVEL"] >= 0;
      if (!ok) {
        ++inconsistent;
        ADD_FAILURE() << "kill " << kill << ": level counter " << n << " (before " << completedBefore << "), index "
                      << saved["LEVEL_INDEX"] << " (expected " << index << "), loops "
                      << saved["NUMBER_OF_LEVEL_LOOP_COMPLETE"] << " (expected " << loops << ")";
      }
      completedBefore = n;
    }

    // Only what this run appended: the next run cuts a torn end off before it writes.
    std::ifstream in(events, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(checkedUpTo));
    std::string line;
    while (std::getline(in, line)) {
      if (in.eof()) {  // no newline after it: torn by the kill
        ++tornEnds;
        break;
      }
      if (!nlohmann::json::accept(line)) {
        ++brokenLines;
        ADD_FAILURE() << "kill " << kill << ": a report line does not parse: " << line;
      }
      ++reportLines;
      checkedUpTo += line.size() + 1;
    }
  }
  std::printf("%d kills, %lld levels completed, %zu report lines, %d torn last lines cut by the next run, "
              "%d inconsistent stores, %d broken report lines\n",
              kKills, completedBefore, reportLines, tornEnds, inconsistent, brokenLines);
  EXPECT_EQ(inconsistent, 0);
  EXPECT_EQ(brokenLines, 0);
  // Levels are fights of a minute or so of game time, so the kills fall all through them and
  // the progression moves on several levels meanwhile.
  EXPECT_GE(completedBefore, 5);
}

}  // namespace
