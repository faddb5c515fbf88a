/*
 * Exercises the file helpers on a real scratch folder: atomic writing, reading, folder creation
 * and moving a bad file aside. Each test checks three things together: the returned value, what is
 * left on disk, and whether the log stayed quiet or named the path. Plain streams prepare the
 * files, so the setup does not depend on the helpers under test.
 */
#include "platform/file/File.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "support/ScratchFolder.h"
#include "platform/log/Log.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Testing::ScratchFolder;

// The temporary stream is closed at the end of the statement, so the bytes are on disk when this
// returns. Binary mode keeps line ends as given.
void WritePlain(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  // Directory iteration has no defined order; sorting makes the list comparable.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(FileTest, WriteAtomicReplacesContentExactlyAndLeavesNoTemporaryFile) {
  ScratchFolder dir;
  const fs::path target = dir / "save.bd";
  // The length is passed explicitly because of the embedded zero byte: built from the bare
  // literal, the string would end after "a".
  const std::string binary("a\0b\xff\n\r", 6);
  // Longer, then shorter, then empty: a replacement must not keep a tail of the old file.
  for (const std::string& bytes : {std::string(100000, 'x'), binary, std::string()}) {
    LogCapture log;
    ASSERT_TRUE(File::WriteAtomic(target, bytes));
    EXPECT_EQ(File::ReadAll(target), bytes);
    // An exact listing also catches a temporary file left beside the target under any name.
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"save.bd"});
    EXPECT_TRUE(log.Records().empty());
  }
}

TEST(FileTest, ReadAllOfMissingFileIsQuietButOfAFolderWarns) {
  ScratchFolder dir;
  LogCapture log;
  // Nothing is returned for a missing file, whereas an empty file gives an empty string, as the
  // last round of the test above shows.
  EXPECT_EQ(File::ReadAll(dir / "absent.txt"), std::nullopt);
  EXPECT_TRUE(log.Records().empty());
  EXPECT_EQ(File::ReadAll(dir.Path()), std::nullopt);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, dir.Path().string()));
}

TEST(FileTest, FailedWriteWarnsLeavesTargetAloneAndCleansUp) {
  ScratchFolder dir;
  fs::create_directory(dir / "taken");
  WritePlain(dir / "taken" / "inside.txt", "keep");
  struct Case {
    fs::path target;
    const char* why;
  };
  const Case cases[] = {
      {dir / "missing" / "file.txt", "folder does not exist"},
      {dir / "taken", "a folder is in the way of the rename"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    LogCapture log;
    EXPECT_FALSE(File::WriteAtomic(c.target, "new"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, c.target.string()));
    // The listing shows both that no temporary file stays behind and that the write did not create
    // the "missing" folder.
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"taken"});
    EXPECT_EQ(File::ReadAll(dir / "taken" / "inside.txt"), "keep");
  }
}

TEST(FileTest, CreateDirectoriesMakesParentsAndReportsABlockedPath) {
  ScratchFolder dir;
  LogCapture log;
  EXPECT_TRUE(File::CreateDirectories(dir / "a" / "b" / "c"));
  EXPECT_TRUE(File::CreateDirectories(dir / "a" / "b" / "c"));  // already there
  EXPECT_TRUE(fs::is_directory(dir / "a" / "b" / "c"));
  EXPECT_TRUE(log.Records().empty());

  WritePlain(dir / "plain", "x");
  // "plain" is a regular file, so no folder can be made below it.
  EXPECT_FALSE(File::CreateDirectories(dir / "plain" / "sub"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, (dir / "plain" / "sub").string()));
  EXPECT_FALSE(File::Exists(dir / "plain" / "sub"));
  EXPECT_TRUE(File::Exists(dir / "plain"));
}

TEST(FileTest, MoveAsideTakesTheFirstFreeNumberAndKeepsEarlierCopies) {
  ScratchFolder dir;
  const fs::path bad = dir / "prefs.sqlite";
  // Number 2 is occupied before the first round. Round one takes 1, round two finds 1 and 2 taken
  // and gets 3, round three gets 4.
  WritePlain(dir / "prefs.sqlite.corrupt-2", "older, placed by hand");

  const std::pair<const char*, const char*> rounds[] = {
      {"first", "prefs.sqlite.corrupt-1"},
      {"second", "prefs.sqlite.corrupt-3"},  // 2 is taken and must survive
      {"third", "prefs.sqlite.corrupt-4"},
  };
  for (const auto& [content, expectedName] : rounds) {
    WritePlain(bad, content);
    LogCapture log;
    std::optional<fs::path> moved = File::MoveAside(bad, "it is garbage");
    // Must stop the test on failure, since the optional is dereferenced below.
    ASSERT_EQ(moved, dir / expectedName);
    EXPECT_FALSE(File::Exists(bad));
    EXPECT_EQ(File::ReadAll(*moved), content);
    // Exactly one record per move; the check is fatal because record 0 is read next.
    ASSERT_EQ(log.Records().size(), 1u);
    const LogRecord& line = log.Records()[0];
    EXPECT_EQ(line.level, LogLevel::Warning);
    for (const std::string& part : {bad.string(), moved->string(), std::string("it is garbage")})
      EXPECT_NE(line.text.find(part), std::string::npos) << line.text;
  }
  // Read again after all rounds: later moves must not have overwritten the earlier copies.
  EXPECT_EQ(File::ReadAll(dir / "prefs.sqlite.corrupt-1"), "first");
  EXPECT_EQ(File::ReadAll(dir / "prefs.sqlite.corrupt-2"), "older, placed by hand");
}

TEST(FileTest, MoveAsideOfAMissingFileWarnsAndReturnsNothing) {
  ScratchFolder dir;
  LogCapture log;
  EXPECT_EQ(File::MoveAside(dir / "none", "testing"), std::nullopt);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, (dir / "none").string()));
  EXPECT_TRUE(Names(dir.Path()).empty());
}

}  // namespace
}  // namespace Engine
