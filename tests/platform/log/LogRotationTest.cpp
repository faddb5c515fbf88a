/*
 * Checks how the logs of earlier runs are renumbered before a new run. Each case writes a set of
 * small files into a scratch folder, rotates once and compares the whole folder by name and
 * content, so stray, missing and swapped files are all caught.
 */
#include "platform/log/LogRotation.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "platform/log/Log.h"
#include "support/ScratchFolder.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Testing::ScratchFolder;

// name -> content of every log file in the folder.
std::map<std::string, std::string> Logs(const fs::path& folder) {
  std::map<std::string, std::string> logs;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::ifstream in(entry.path());
    std::stringstream s;
    s << in.rdbuf();
    // Keyed by name, so the comparison does not depend on the order in which the folder is read.
    logs[entry.path().filename().string()] = s.str();
  }
  return logs;
}

// Each kept log moves up by one number and log.txt becomes log-1. With log.txt and log-1 to log-5
// present, the old log-5 has no place left and goes. A gap is not closed: log-2 moves to log-3
// although log-1 was free.
TEST(LogRotationTest, OnlyALogThatHoldsSomethingIsKeptAndTheLastFewRunsStay) {
  using Files = std::map<std::string, std::string>;
  struct Case {
    const char* what;
    Files before;
    Files after;
  };
  const Case cases[] = {
      {"first run", {}, {}},
      {"an empty log does not push out the good one",
       {{"log.txt", ""}, {"log-1.txt", "good"}},
       {{"log.txt", ""}, {"log-1.txt", "good"}}},
      {"the last run's log becomes log-1",
       {{"log.txt", "run 2"}, {"log-1.txt", "run 1"}},
       {{"log-1.txt", "run 2"}, {"log-2.txt", "run 1"}}},
      {"the oldest beyond the kept runs is dropped",
       {{"log.txt", "6"}, {"log-1.txt", "5"}, {"log-2.txt", "4"}, {"log-3.txt", "3"}, {"log-4.txt", "2"},
        {"log-5.txt", "1"}},
       {{"log-1.txt", "6"}, {"log-2.txt", "5"}, {"log-3.txt", "4"}, {"log-4.txt", "3"}, {"log-5.txt", "2"}}},
      {"a gap in the kept runs", {{"log.txt", "3"}, {"log-2.txt", "1"}}, {{"log-1.txt", "3"}, {"log-3.txt", "1"}}},
  };
  // Stops the build when the number of kept runs changes, since the expected names in the table
  // would no longer fit.
  static_assert(LogRotation::kKeptRuns == 5, "the table above keeps five runs");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder dir;
    // Each stream closes at the end of its statement, so the content is on disk before the
    // rotation. Empty content still creates the file.
    for (const auto& [name, content] : c.before) std::ofstream(dir / name) << content;
    LogCapture log;
    LogRotation::Rotate(dir.Path());
    EXPECT_EQ(Logs(dir.Path()), c.after);
    EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());
  }
}

}  // namespace
}  // namespace Engine
