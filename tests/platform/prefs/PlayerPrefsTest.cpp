/*
 * Calls the static PlayerPrefs functions in three situations: with no store open, across Close and
 * Open on one folder, and after a process was killed straight after writing. The functions take no
 * object, so whatever store is open is shared by the whole process, and a test has to Close before
 * it opens the folder again. The kill test writes in a forked child and reads in the parent, so
 * what it checks can only have come through the files on disk.
 */
#include "platform/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "platform/log/Log.h"
#include "support/ContextFixture.h"
#include "support/ScratchFolder.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Testing::ScratchFolder;

class PlayerPrefsTest : public Testing::ContextFixture {};

TEST_F(PlayerPrefsTest, WithNothingOpenItWorksInMemoryAfterOneWarning) {
  // Made before the first call so that it sees the warning. Two sets and two queries follow, yet
  // the count stays at 1: the warning is given once, not per call.
  LogCapture log;
  PlayerPrefs::SetInt("LEVEL_INDEX", 4);
  PlayerPrefs::SetString("CURRENCY", "12.5");
  EXPECT_EQ(PlayerPrefs::GetInt("LEVEL_INDEX"), 4);
  EXPECT_TRUE(PlayerPrefs::HasKey("CURRENCY"));
  EXPECT_FALSE(PlayerPrefs::IsPersistent());
  EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "in memory"));

  // Opening the real store replaces the stand-in; nothing of it leaks into the file.
  ScratchFolder dir;
  ASSERT_TRUE(PlayerPrefs::Open(dir.Path()));
  EXPECT_TRUE(PlayerPrefs::IsPersistent());
  EXPECT_FALSE(PlayerPrefs::HasKey("LEVEL_INDEX"));
  EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
}

TEST_F(PlayerPrefsTest, FacadeRoundTripsAndPersistsAcrossCloseAndOpen) {
  ScratchFolder dir;
  ASSERT_TRUE(PlayerPrefs::Open(dir.Path()));
  PlayerPrefs::SetInt("GAME_MUSIC_CONTROLLER", 1);
  PlayerPrefs::SetFloat("volume", 0.75f);
  PlayerPrefs::SetString("CURRENCY", "1500");
  PlayerPrefs::SetInt("gone", 1);
  PlayerPrefs::DeleteKey("gone");
  PlayerPrefs::Close();

  ASSERT_TRUE(PlayerPrefs::Open(dir.Path()));
  EXPECT_EQ(PlayerPrefs::GetInt("GAME_MUSIC_CONTROLLER"), 1);
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.75f);
  EXPECT_EQ(PlayerPrefs::GetString("CURRENCY"), "1500");
  // The key exists but holds a float, so a string read gives the caller's default instead of
  // "0.75".
  EXPECT_EQ(PlayerPrefs::GetString("volume", "not a string"), "not a string");
  EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
  PlayerPrefs::DeleteAll();
  PlayerPrefs::Close();

  // Reopening shows that DeleteAll reached the file and did not just empty what the closed store
  // had in memory.
  ASSERT_TRUE(PlayerPrefs::Open(dir.Path()));
  EXPECT_FALSE(PlayerPrefs::HasKey("CURRENCY"));
}

// Runs `body` in a child process that opens the store, runs it and kills itself with
// SIGKILL straight after: no destructor, no close, no checkpoint.
void SetThenDie(const fs::path& dataDir, const std::function<void()>& body) {
  std::fflush(nullptr);  // the child must not inherit half-written output
  // The parent must have no store open here, because an SQLite connection cannot be carried across
  // a fork. The rounds below keep to this by closing at their end.
  pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    Log::SetConsole(false);
    PlayerPrefs::Open(dataDir);
    body();
    ::raise(SIGKILL);
    ::_exit(3);  // not reached
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // A child that got as far as _exit(3) would count as exited, not signalled, and fail here. The
  // next check tells the intended SIGKILL from a crash such as SIGSEGV.
  ASSERT_TRUE(WIFSIGNALED(status)) << "child status " << status;
  ASSERT_EQ(WTERMSIG(status), SIGKILL);
}

TEST_F(PlayerPrefsTest, ASetIsKeptWhenTheProcessIsKilledRightAfterIt) {
  ScratchFolder dir;
  struct Round {
    const char* what;
    std::function<void()> set;
    std::function<void()> check;
    std::size_t warnings = 0;  // reads that fall back say so
  };
  // The rounds share one folder and depend on their order: LEVEL_INDEX goes 7, 8, still 8 after
  // the float is set, then "nine". The fourth round is the one that expects a warning, since it
  // reads that string as an int.
  const Round rounds[] = {
      {"first int", [] { PlayerPrefs::SetInt("LEVEL_INDEX", 7); },
       [] { EXPECT_EQ(PlayerPrefs::GetInt("LEVEL_INDEX"), 7); }},
      {"overwrite", [] { PlayerPrefs::SetInt("LEVEL_INDEX", 8); },
       [] { EXPECT_EQ(PlayerPrefs::GetInt("LEVEL_INDEX"), 8); }},
      {"float", [] { PlayerPrefs::SetFloat("volume", 0.3f); },
       [] {
         EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.3f);
         EXPECT_EQ(PlayerPrefs::GetInt("LEVEL_INDEX"), 8);
       }},
      {"string replacing an int",
       [] { PlayerPrefs::SetString("LEVEL_INDEX", "nine"); },
       [] {
         EXPECT_EQ(PlayerPrefs::GetInt("LEVEL_INDEX", -1), -1);
         EXPECT_EQ(PlayerPrefs::GetString("LEVEL_INDEX"), "nine");
       },
       1},
      {"several sets, the last one at the kill",
       [] {
         for (int i = 0; i < 50; ++i) PlayerPrefs::SetInt("count", i);
         PlayerPrefs::DeleteKey("volume");
         PlayerPrefs::SetString("last", "kept");
       },
       [] {
         EXPECT_EQ(PlayerPrefs::GetInt("count"), 49);
         EXPECT_FALSE(PlayerPrefs::HasKey("volume"));
         EXPECT_EQ(PlayerPrefs::GetString("last"), "kept");
       }},
  };
  for (const Round& round : rounds) {
    SCOPED_TRACE(round.what);
    SetThenDie(dir.Path(), round.set);
    // The value is only in the write-ahead log: nothing was checkpointed on the way down.
    EXPECT_GT(fs::file_size(dir / "prefs.sqlite-wal"), 0u);
    // Starts after the child is gone, so the count covers just the parent's Open and the reads in
    // check().
    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(dir.Path()));
    round.check();
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), round.warnings);
    PlayerPrefs::Close();
  }
}

}  // namespace
}  // namespace Engine
