/*
 * Checks that an append-only line file holds whole lines only, even after a crash or a refused
 * write. Opening cuts off a last line without a newline and reports how many bytes went; writing
 * adds the newline itself and gives the cause when it fails. Failures are provoked with a full
 * device and with a file size limit in a child process. The last two tests drive the same
 * behaviour through the log.
 */
#include "platform/log/AppendFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/log/Log.h"
#include "support/ScratchFolder.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Testing::ScratchFolder;

// Gives an empty string for a file that cannot be opened, so a missing file and an empty one look
// the same here.
std::string Content(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The cut is the number of bytes after the last newline, or the whole file when it has none: "abc"
// loses 3 bytes, while "a\nb\n" loses none.
TEST(AppendFileTest, ATornLastLineIsCutOffBeforeTheFirstAppend) {
  struct Case {
    const char* what;
    std::string before;
    std::size_t cut;
    std::string after;  // once "next" is appended
  };
  const std::string longTail(10000, 'x');  // longer than one read of the tail
  const Case cases[] = {
      {"no file", "", 0, "next\n"},
      {"whole lines", "a\nb\n", 0, "a\nb\nnext\n"},
      {"a half line after whole ones", "a\n{\"event\":\"LevelCompleted\",\"l", 28, "a\nnext\n"},
      {"only a half line", "abc", 3, "next\n"},
      {"a long half line", "first\n" + longTail, longTail.size(), "first\nnext\n"},
      {"a long whole line", longTail + "\n", 0, longTail + "\nnext\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder dir;
    const fs::path file = dir / "events.jsonl";
    // An empty "before" creates no file at all, so that case covers Open making a new one.
    if (!c.before.empty()) std::ofstream(file, std::ios::binary) << c.before;
    AppendFile out;
    // A value no case expects, so Open has to set the count even when it cuts nothing.
    std::size_t cut = 99;
    std::string error;
    ASSERT_TRUE(out.Open(file, cut, error)) << error;
    EXPECT_EQ(cut, c.cut);
    ASSERT_TRUE(out.WriteLine("next", error)) << error;
    EXPECT_EQ(Content(file), c.after);
  }
}

TEST(AppendFileTest, AFullDeviceRefusesTheLineWithItsCause) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
  AppendFile out;
  std::size_t cut = 0;
  std::string error;
  // The device opens normally; the error comes only with the write.
  ASSERT_TRUE(out.Open("/dev/full", cut, error)) << error;
  EXPECT_FALSE(out.WriteLine("lost", error));
  EXPECT_NE(error.find("No space left"), std::string::npos) << error;
}

// A child process whose files may not grow past `limit` bytes appends numbered lines until
// one is refused. The file must end at a whole line, and a later run (without the limit)
// appends cleanly after it.
TEST(AppendFileTest, ALineTheDiskRefusesIsLeftOutWholeAndTheNextRunAppendsAfterIt) {
  // The first lines take 22 bytes with their newline. A limit of 1 lets none through, and 100 fits
  // four (88 bytes) while the fifth would need 110. Even 4097 is reached long before the loop's
  // 1000 lines are written.
  for (rlim_t limit : {1u, 100u, 1000u, 4097u}) {
    SCOPED_TRACE(limit);
    ScratchFolder dir;
    const fs::path file = dir / "log.txt";
    // Output still buffered at the fork would exist in both processes and could be printed twice.
    std::fflush(nullptr);
    pid_t child = ::fork();
    ASSERT_NE(child, -1);
    // The child leaves through _exit on every path, so it neither runs the destructors of objects
    // copied from the parent nor returns into the test framework. Its code names the step: 10
    // setting the limit, 11 opening, 12 a refusal with another cause, 13 no refusal at all, 0 the
    // expected one.
    if (child == 0) {
      // Past the limit write() fails with EFBIG instead of killing the process.
      ::signal(SIGXFSZ, SIG_IGN);
      rlimit rl{limit, limit};
      if (::setrlimit(RLIMIT_FSIZE, &rl) != 0) ::_exit(10);
      AppendFile out;
      std::size_t cut = 0;
      std::string error;
      if (!out.Open(file, cut, error)) ::_exit(11);
      for (int i = 0; i < 1000; ++i)
        if (!out.WriteLine("line " + std::to_string(i) + " of some length", error))
          ::_exit(error.find("too large") != std::string::npos ? 0 : 12);
      ::_exit(13);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit code has meaning only for a normal exit; a child killed by a signal fails here.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    const std::string written = Content(file);
    EXPECT_LE(written.size(), limit);
    // Empty is a valid outcome: with a limit of 1 not even the first line fits.
    EXPECT_TRUE(written.empty() || written.back() == '\n') << written;

    AppendFile out;
    std::size_t cut = 0;
    std::string error;
    ASSERT_TRUE(out.Open(file, cut, error));
    // Nothing is left to cut, so the part of the refused line that did fit was already removed by
    // the run that failed.
    EXPECT_EQ(cut, 0u);
    ASSERT_TRUE(out.WriteLine("after", error));
    EXPECT_EQ(Content(file), written + "after\n");
  }
}

// Three lines fail on the full device, yet the error is reported once. "three" must still reach
// the capture, because a broken file does not stop the log's other output.
TEST(AppendFileTest, TheLogSaysAFileItCannotWriteOnceAndKeepsGoing) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
  LogCapture log;
  ASSERT_TRUE(Log::OpenFile("/dev/full"));
  Log::Info("one");
  Log::Warning("two");
  Log::Info("three");
  Log::CloseFile();
  EXPECT_EQ(log.Count("Cannot write the log file /dev/full"), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "No space left"));
  EXPECT_TRUE(log.Contains("three"));
}

TEST(AppendFileTest, TheLogCutsATornLastLineOfItsFileAndSaysSo) {
  ScratchFolder dir;
  const fs::path file = dir / "log.txt";
  const std::string torn = "[    13] INFO  ha";
  // The stream is a temporary, so both lines are written out before the log opens the file.
  std::ofstream(file, std::ios::binary) << "[    12] INFO  whole\n" << torn;
  {
    LogCapture log;
    ASSERT_TRUE(Log::OpenFile(file.string()));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Cut a torn last line (" + std::to_string(torn.size()) +
                                                    " bytes) off the log file"));
    Log::Info("next");
    Log::CloseFile();
  }
  const std::string content = Content(file);
  EXPECT_EQ(content.find(torn), std::string::npos) << content;
  EXPECT_NE(content.find("whole\n"), std::string::npos) << content;
  EXPECT_EQ(content.back(), '\n');
}

}  // namespace
}  // namespace Engine
