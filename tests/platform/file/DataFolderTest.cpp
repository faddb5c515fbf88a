/*
 * Checks how the data folder is chosen, created and remembered. Each Resolve call works below a
 * scratch folder, and two of the tests wrap it in a log capture to tell a quiet success from a
 * reported fallback or failure. Environment variables, the working directory and the stored path
 * are process-wide, so the tests put them back or empty them before they end.
 */
#include "platform/file/DataFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "support/ScratchFolder.h"
#include "platform/log/Log.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Testing::ScratchFolder;

// Sets (or unsets, with nullopt) an environment variable for one scope.
class EnvVar {
 public:
  EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
    // The old value is copied into a string before the change, because setenv and unsetenv may
    // invalidate the pointer getenv returned.
    if (const char* old = ::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  ~EnvVar() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  // Borrowed, not copied: the name must outlive the guard. The callers here pass string literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataFolderTest, ResolvePicksOverrideThenAbsoluteXdgThenHomeAndCreatesIt) {
  struct Case {
    const char* what;
    std::optional<std::string> overrideDir;  // relative to the scratch folder
    std::optional<std::string> xdg;          // relative values are kept as given
    fs::path expected;                       // relative to the scratch folder
    bool warns;
  };
  ScratchFolder dir;
  const std::string root = dir.Path().string() + "/";
  const Case cases[] = {
      {"override wins", root + "over", root + "xdg", "over", false},
      {"override with trailing slash", root + "over2/", std::nullopt, "over2", false},
      {"absolute XDG", std::nullopt, root + "xdg", "xdg/comboforge", false},
      {"relative XDG is ignored", std::nullopt, "rel/xdg", "home/.local/share/comboforge", false},
      {"empty XDG is ignored", std::nullopt, "", "home/.local/share/comboforge", false},
      {"no XDG", std::nullopt, std::nullopt, "home/.local/share/comboforge", false},
      {"empty override falls back", "", root + "xdg3", "xdg3/comboforge", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // HOME is redirected in every case, so the fallback creates its folder inside the scratch
    // folder and not in the real home of whoever runs the test.
    EnvVar home("HOME", root + "home");
    EnvVar xdg("XDG_DATA_HOME", c.xdg);
    LogCapture log;
    fs::path resolved = DataFolder::Resolve(c.overrideDir);
    EXPECT_EQ(resolved, dir / c.expected);
    EXPECT_TRUE(fs::is_directory(resolved));
    // Only the empty override warns. A relative or empty XDG value is passed over silently.
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), c.warns ? 1u : 0u);
  }
}

TEST(DataFolderTest, RelativeOverrideIsMadeAbsolute) {
  ScratchFolder dir;
  fs::path previous = fs::current_path();
  fs::current_path(dir.Path());
  fs::path resolved = DataFolder::Resolve(std::string("runs/../data"));
  // Put back before the checks, so a failed expectation cannot leave later tests in the scratch
  // folder.
  fs::current_path(previous);
  // The working directory is reported with symbolic links resolved, so the expected path starts
  // from the canonical scratch path. "runs/../data" collapses to "data" although "runs" does not
  // exist.
  EXPECT_EQ(resolved, fs::canonical(dir.Path()) / "data");
  EXPECT_TRUE(fs::is_directory(resolved));
}

TEST(DataFolderTest, UncreatableFolderIsReportedAndStillReturned) {
  ScratchFolder dir;
  std::ofstream(dir / "file") << "x";
  LogCapture log;
  // A regular file stands where a parent folder is needed, so creation fails whatever rights the
  // user has.
  fs::path resolved = DataFolder::Resolve((dir / "file" / "data").string());
  EXPECT_EQ(resolved, dir / "file" / "data");
  EXPECT_TRUE(log.Contains(LogLevel::Error, resolved.string()));
}

TEST(DataFolderTest, SetHoldsThePathForTheRun) {
  DataFolder::Set("/some/where");
  EXPECT_EQ(DataFolder::Path(), fs::path("/some/where"));
  DataFolder::Set({});
  EXPECT_TRUE(DataFolder::Path().empty());
}

}  // namespace
}  // namespace Engine
