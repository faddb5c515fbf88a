/*
 * Checks PrefsStore against real SQLite files: values and defaults, deletes, batches, log size,
 * and files or folders that are damaged, foreign, locked, read-only or full. The usual path is to
 * open a store in a scratch folder, change it, let it close, and open a second store to see what
 * reached the disk. Open returns true for a store on disk and false when the run continues in
 * memory, and a LogCapture placed before the call collects what was said about it. Awkward file
 * states are made with plain SQLite calls or raw bytes. Kills and file size limits are confined to
 * forked children, which report by signal or exit status.
 */
#include "platform/prefs/PrefsStore.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <optional>

#include "platform/file/File.h"
#include "support/ScratchFolder.h"
#include "platform/log/Log.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Testing::ScratchFolder;

// The length is given because a string built from the literal alone would end at the first NUL and
// hold just "a".
const std::string kEmbeddedNul("a\0b", 3);

// Writes one entry for each edge of the value types. ExpectAll reads the same keys back, so an
// entry added here needs its check there.
void SetAll(PrefsStore& store) {
  EXPECT_TRUE(store.SetInt("zero", 0));
  EXPECT_TRUE(store.SetInt("min", std::numeric_limits<int>::min()));
  EXPECT_TRUE(store.SetInt("max", std::numeric_limits<int>::max()));
  EXPECT_TRUE(store.SetFloat("tenth", 0.1f));
  EXPECT_TRUE(store.SetFloat("negZero", -0.0f));
  EXPECT_TRUE(store.SetFloat("tiny", std::numeric_limits<float>::denorm_min()));
  EXPECT_TRUE(store.SetFloat("inf", -std::numeric_limits<float>::infinity()));
  EXPECT_TRUE(store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN()));
  EXPECT_TRUE(store.SetString("empty", ""));
  // The literal is split before the e because a hex escape takes every hex digit that follows:
  // "\x9fe" would be one escape too large for a char.
  EXPECT_TRUE(store.SetString("utf8", "Gr\xc3\xbc\xc3\x9f" "e"));
  EXPECT_TRUE(store.SetString("nul", kEmbeddedNul));
  EXPECT_TRUE(store.SetString("long", std::string(100000, 'q')));
  EXPECT_TRUE(store.SetString("", "empty key"));
}

void ExpectAll(PrefsStore& store) {
  // The default 5 differs from the stored 0, so a lost entry cannot pass for a stored zero. The
  // non-empty default for the "empty" key below does the same for strings.
  EXPECT_EQ(store.GetInt("zero", 5), 0);
  EXPECT_EQ(store.GetInt("min"), std::numeric_limits<int>::min());
  EXPECT_EQ(store.GetInt("max"), std::numeric_limits<int>::max());
  EXPECT_EQ(store.GetFloat("tenth"), 0.1f);
  // -0.0f compares equal to 0.0f, so the sign bit is tested instead; the default 1.0f has that bit
  // clear and would fail.
  EXPECT_TRUE(std::signbit(store.GetFloat("negZero", 1.0f)));
  EXPECT_EQ(store.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(store.GetFloat("inf"), -std::numeric_limits<float>::infinity());
  // NaN is unequal to itself, so EXPECT_EQ could not pass here even for a value that was kept.
  EXPECT_TRUE(std::isnan(store.GetFloat("nan")));
  EXPECT_EQ(store.GetString("empty", "default"), "");
  EXPECT_EQ(store.GetString("utf8"), "Gr\xc3\xbc\xc3\x9f" "e");
  EXPECT_EQ(store.GetString("nul"), kEmbeddedNul);
  EXPECT_EQ(store.GetString("long"), std::string(100000, 'q'));
  EXPECT_EQ(store.GetString(""), "empty key");
}

TEST(PrefsStoreTest, TypedValuesRoundTripExactlyAndSurviveReopening) {
  ScratchFolder dir;
  LogCapture log;
  {
    PrefsStore store;
    ASSERT_TRUE(store.Open(dir.Path()));
    EXPECT_EQ(store.FilePath(), dir / "prefs.sqlite");
    SetAll(store);
    ExpectAll(store);
  }
  PrefsStore reopened;
  ASSERT_TRUE(reopened.Open(dir.Path()));
  ExpectAll(reopened);
  // Thirteen values were written and read twice without a message, so no read fell back to a
  // default along the way.
  EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());
  EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST(PrefsStoreTest, MissingKeysAndOtherTypesReadAsTheDefault) {
  PrefsStore store;
  store.OpenInMemory();
  EXPECT_FALSE(store.HasKey("absent"));
  EXPECT_EQ(store.GetInt("absent", 42), 42);
  EXPECT_EQ(store.GetFloat("absent", 1.5f), 1.5f);
  EXPECT_EQ(store.GetString("absent", "fallback"), "fallback");

  // The three entries all stand for 3, so a silent conversion between types would show up as 3 or
  // "3" in the six reads below, where the default is expected.
  EXPECT_TRUE(store.SetInt("i", 3));
  EXPECT_TRUE(store.SetFloat("f", 3.0f));
  EXPECT_TRUE(store.SetString("s", "3"));
  EXPECT_EQ(store.GetFloat("i", -1.0f), -1.0f);
  EXPECT_EQ(store.GetString("i", "d"), "d");
  EXPECT_EQ(store.GetInt("f", -1), -1);
  EXPECT_EQ(store.GetString("f", "d"), "d");
  EXPECT_EQ(store.GetInt("s", -1), -1);
  EXPECT_EQ(store.GetFloat("s", -1.0f), -1.0f);

  // A key holds one entry: setting another type replaces it.
  EXPECT_TRUE(store.SetString("i", "now text"));
  EXPECT_EQ(store.GetInt("i", -1), -1);
  EXPECT_EQ(store.GetString("i"), "now text");
  EXPECT_TRUE(store.SetFloat("i", 2.5f));
  EXPECT_EQ(store.GetString("i", "d"), "d");
  EXPECT_EQ(store.GetFloat("i"), 2.5f);
}

TEST(PrefsStoreTest, DeleteKeyAndDeleteAllAreCommitted) {
  ScratchFolder dir;
  {
    PrefsStore store;
    ASSERT_TRUE(store.Open(dir.Path()));
    EXPECT_TRUE(store.SetInt("a", 1));
    EXPECT_TRUE(store.SetFloat("b", 2.0f));
    EXPECT_TRUE(store.SetString("c", "3"));
    EXPECT_TRUE(store.DeleteKey("b"));
    // Deleting a key that does not exist counts as success, not as a failure to report.
    EXPECT_TRUE(store.DeleteKey("never there"));
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_EQ(store.GetFloat("b", -1.0f), -1.0f);
    EXPECT_TRUE(store.HasKey("a"));
    EXPECT_TRUE(store.HasKey("c"));
  }
  {
    PrefsStore store;
    ASSERT_TRUE(store.Open(dir.Path()));
    EXPECT_TRUE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_TRUE(store.DeleteAll());
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("c"));
    EXPECT_TRUE(store.SetInt("after", 9));  // the store stays usable after a wipe
  }
  // The third store sees the wipe and the set that followed it: "a" is gone while "after" is still
  // 9, so both were committed, in that order.
  PrefsStore store;
  ASSERT_TRUE(store.Open(dir.Path()));
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_EQ(store.GetInt("after"), 9);
}

// Runs the SQL over a plain SQLite connection, creating the file if it is absent, so that a test
// can leave tables and rows of forms that PrefsStore itself does not write. Its assertions return
// from this helper and do not stop the calling test.
void MakeDatabase(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

TEST(PrefsStoreTest, UnreadableStoreIsMovedAsideWithAWarningAndAFreshOneStarts) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
    // A fragment that the first warning has to contain, so each kind of bad file must be told
    // apart in the text and not just be called unreadable.
    std::string expectedCause;
  };
  const Case cases[] = {
      {"garbage bytes",
       [](const fs::path& f) { std::ofstream(f, std::ios::binary) << std::string(4096, '#'); },
       "not a database"},
      {"a few garbage bytes", [](const fs::path& f) { std::ofstream(f) << "hello"; },
       "not a database"},
      {"another program's database",
       [](const fs::path& f) {
         MakeDatabase(f, "CREATE TABLE scores(name TEXT, points INT); INSERT INTO scores "
                         "VALUES('x', 1);");
       },
       "other data"},
      {"our version but a table of another shape",
       [](const fs::path& f) {
         // The version number matches but the table has two columns, while the rows that other
         // tests insert have three: key, kind and value. The version alone must therefore not be
         // enough for the file to be accepted.
         MakeDatabase(f, "CREATE TABLE prefs(key TEXT, value); PRAGMA user_version = 1;");
       },
       "does not fit"},
      {"a damaged store of ours",
       [](const fs::path& f) {
         {
           PrefsStore store;
           ASSERT_TRUE(store.Open(f.parent_path()));
           // Fills enough rows to give the tree pages beyond the first, so that the bytes
           // overwritten below belong to real content.
           for (int i = 0; i < 2000; ++i) ASSERT_TRUE(store.SetString("key" + std::to_string(i), "value"));
         }
         // Keep the header page, scribble over the tree below it.
         std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
         // Writing 8192 bytes from offset 4112 ends at 12304. With pages of 4096 bytes that spoils
         // the second and third page and the first 16 bytes of the fourth, while the first page
         // still looks like a proper database. The damage can thus be found only by looking past
         // the header.
         io.seekp(4096 + 16);
         io << std::string(8192, '\xAB');
       },
       "damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder dir;
    const fs::path file = dir / "prefs.sqlite";
    c.make(file);
    // Read before the store is opened, as this is the copy that the moved file is compared with
    // later.
    const std::optional<std::string> original = File::ReadAll(file);
    ASSERT_TRUE(original);

    LogCapture log;
    PrefsStore store;
    // Opening still succeeds: once the bad file is out of the way a new one takes its place, so
    // the store is persistent and not a memory fallback.
    ASSERT_TRUE(store.Open(dir.Path()));
    EXPECT_TRUE(store.IsPersistent());

    const fs::path kept = dir / "prefs.sqlite.corrupt-1";
    std::vector<std::string> warnings = log.Texts(LogLevel::Warning);
    ASSERT_FALSE(warnings.empty());
    EXPECT_NE(warnings[0].find(file.string()), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(kept.string()), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("fresh store"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(c.expectedCause), std::string::npos) << warnings[0];
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
    // Compared inside EXPECT_TRUE so that a mismatch does not print the whole file. If the moved
    // file is missing, ReadAll's empty result differs from the original and fails as well.
    EXPECT_TRUE(File::ReadAll(kept) == original) << "the unreadable file is not kept as it was";

    EXPECT_FALSE(store.HasKey("x"));
    EXPECT_TRUE(store.SetInt("fresh", 1));
    store.Close();
    ASSERT_TRUE(store.Open(dir.Path()));
    EXPECT_EQ(store.GetInt("fresh"), 1);
    // The second Open found a good store, so nothing more may be moved aside.
    EXPECT_FALSE(File::Exists(dir / "prefs.sqlite.corrupt-2"));
  }
}

TEST(PrefsStoreTest, StoreHeldByAnotherConnectionIsLeftAloneAndThisRunIsInMemory) {
  ScratchFolder dir;
  {
    PrefsStore store;
    ASSERT_TRUE(store.Open(dir.Path()));
    EXPECT_TRUE(store.SetInt("progress", 12));
  }
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "prefs.sqlite").c_str(), &holder), SQLITE_OK);
  // BEGIN EXCLUSIVE takes the lock at once, and the locking mode makes this connection hold on to
  // it rather than give it back after each transaction. The store under test then meets a file
  // that is sound but busy.
  ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  {
    LogCapture log;
    PrefsStore store;
    EXPECT_FALSE(store.Open(dir.Path()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "in memory"));
    // A busy file must not be treated like a damaged one: moving it aside would take the saved
    // progress away from whoever holds it. Hence an error, no warning and no corrupt-1 file.
    EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());
    EXPECT_FALSE(File::Exists(dir / "prefs.sqlite.corrupt-1"));
  }
  // The lock has to be released before the last Open. Reading 12 then shows that the failed
  // attempt left the data as it was.
  sqlite3_exec(holder, "COMMIT;", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  PrefsStore store;
  ASSERT_TRUE(store.Open(dir.Path()));
  EXPECT_EQ(store.GetInt("progress"), 12);
}

TEST(PrefsStoreTest, StoreThatCannotLiveOnDiskRunsInMemoryWithAnError) {
  ScratchFolder dir;
  // A regular file stands where the folder should be, so no prefs.sqlite can be created below it,
  // whichever user runs the test.
  std::ofstream(dir / "not-a-folder") << "x";
  LogCapture log;
  PrefsStore store;
  EXPECT_FALSE(store.Open(dir / "not-a-folder"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, (dir / "not-a-folder" / "prefs.sqlite").string()));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "in memory"));
  // A store in memory counts as open; IsPersistent is what tells it from one on disk, and sets
  // still succeed.
  EXPECT_TRUE(store.IsOpen());
  EXPECT_FALSE(store.IsPersistent());
  EXPECT_TRUE(store.SetString("k", "v"));
  EXPECT_EQ(store.GetString("k"), "v");
}

TEST(PrefsStoreTest, ClosedStoreReadsDefaultsWithOneError) {
  PrefsStore store;
  LogCapture log;
  EXPECT_FALSE(store.SetInt("a", 1));
  EXPECT_EQ(store.GetInt("a", 7), 7);
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_FALSE(store.DeleteAll());
  // Four calls on a store that was not opened each give a failure or the default, but the error is
  // logged once.
  EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
}

// --- The store as found on disk: each state and what opening it says and gives -------------

// Makes a folder read-only for this process by the means that binds it: the mode for a
// user, the immutable flag for root (whom modes do not stop). False when neither is there.
bool MakeReadOnly(const fs::path& folder, bool readOnly) {
  if (::geteuid() != 0) return ::chmod(folder.c_str(), readOnly ? 0555 : 0755) == 0;
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  // The flags are read first so that setting or clearing the immutable bit leaves the folder's
  // other flags as they are. If the read fails, the write is skipped, as it would otherwise
  // replace them with a value built from 0.
  int flags = 0;
  bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = readOnly ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
  ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  ::close(fd);
  return ok;
}

// The store goes out of scope on return, so callers can fork, take a snapshot or change modes
// without this connection still being in use.
void StoreWithLevel(const fs::path& folder, int level) {
  PrefsStore store;
  ASSERT_TRUE(store.Open(folder));
  ASSERT_TRUE(store.SetInt("LEVEL_INDEX", level));
  ASSERT_TRUE(store.SetString("name", "kept"));
}

// Every file of the folder with its size and a hash of its bytes, to show that nothing was
// touched. `skipEmpty` leaves out empty files (SQLite's side files, made on a full disk).
std::map<std::string, std::string> Snapshot(const fs::path& folder, bool skipEmpty = false) {
  // Keyed by file name, so two snapshots compare equal whatever order the directory is listed in.
  // The hashes are meant for comparison within one run, since std::hash need not give the same
  // result in another.
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.is_directory()) {
      files[entry.path().filename().string()] = "<folder>";
      continue;
    }
    // A file that cannot be read is recorded as "?", so for it a comparison shows that it is still
    // there and still unreadable, but not that its bytes are the same.
    const std::string bytes = File::ReadAll(entry.path()).value_or("?");
    if (skipEmpty && bytes.empty()) continue;
    files[entry.path().filename().string()] =
        std::to_string(bytes.size()) + " bytes, hash " + std::to_string(std::hash<std::string>{}(bytes));
  }
  return files;
}

TEST(PrefsStoreTest, EachStateOfTheStoreOnDiskGivesItsMessageAndResult) {
  // Fresh and MovedAside both expect Open to return true, and differ in whether a corrupt-1 file
  // appears. LeftAlone expects false and a folder that is unchanged afterwards.
  enum class Outcome { Fresh, MovedAside, LeftAlone };
  struct Case {
    const char* what;
    std::function<bool(const fs::path& folder)> make;  // false: this row cannot run here
    Outcome outcome;
    LogLevel level;         // of the line that says what happened
    std::string message;    // a fragment of it; empty: no warning or error at all
    int levelRead;          // LEVEL_INDEX read back (-1: missing)
  };
  const Case cases[] = {
      {"missing", [](const fs::path&) { return true; }, Outcome::Fresh, LogLevel::Warning, "", -1},
      {"zero-length",
       [](const fs::path& f) { std::ofstream(f / "prefs.sqlite"); return true; },
       Outcome::Fresh, LogLevel::Warning, "is empty (zero length", -1},
      {"not a database",
       [](const fs::path& f) {
         std::ofstream(f / "prefs.sqlite", std::ios::binary) << std::string(4096, '#');
         return true;
       },
       Outcome::MovedAside, LogLevel::Warning, "not a database", -1},
      {"integrity failure",
       [](const fs::path& f) {
         {
           PrefsStore store;
           if (!store.Open(f)) return false;
           for (int i = 0; i < 2000; ++i) static_cast<void>(store.SetString("key" + std::to_string(i), "value"));
         }
         std::fstream io(f / "prefs.sqlite", std::ios::in | std::ios::out | std::ios::binary);
         io.seekp(4096 + 16);
         io << std::string(8192, '\xAB');
         return true;
       },
       Outcome::MovedAside, LogLevel::Warning, "damaged", -1},
      {"unreadable",
       [](const fs::path& f) {
         if (::geteuid() != 0) {
           StoreWithLevel(f, 3);
           return ::chmod((f / "prefs.sqlite").c_str(), 0) == 0;
         }
         // Root reads any file whatever its mode; a folder in the file's place cannot be
         // read as a store by anyone.
         fs::create_directory(f / "prefs.sqlite");
         return true;
       },
       Outcome::LeftAlone, LogLevel::Error, "cannot be written", -1},
      {"read-only folder",
       [](const fs::path& f) {
         // The store has to be filled before the folder is closed to writing. Its values can still
         // be read, so this row expects 3 where the unreadable one expects -1.
         StoreWithLevel(f, 3);
         return MakeReadOnly(f, true);
       },
       Outcome::LeftAlone, LogLevel::Error, "its folder is read-only", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder dir;
    if (!c.make(dir.Path())) {
      std::printf("[ SKIPPED  ] row '%s': this system cannot make that state here\n", c.what);
      // The row may have failed halfway, so the folder is made writable again before ScratchFolder
      // goes out of scope.
      MakeReadOnly(dir.Path(), false);
      continue;
    }
    const auto before = Snapshot(dir.Path());
    bool persistent = false;
    {
      LogCapture log;
      PrefsStore store;
      persistent = store.Open(dir.Path());
      if (c.message.empty()) {
        EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());
        EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
      } else {
        EXPECT_TRUE(log.Contains(c.level, c.message)) << ::testing::PrintToString(log.Texts());
        // One line says it all.
        EXPECT_EQ(log.Texts(LogLevel::Warning).size() + log.Texts(LogLevel::Error).size(), 1u)
            << ::testing::PrintToString(log.Texts());
      }
      EXPECT_EQ(store.GetInt("LEVEL_INDEX", -1), c.levelRead);
      // The run goes on with its values in memory either way.
      EXPECT_TRUE(store.SetInt("LEVEL_INDEX", 4));
      // In a LeftAlone row this 4 exists in memory alone. The snapshot further down is taken after
      // the set, so it also proves that the new value did not slip into the file.
      EXPECT_EQ(store.GetInt("LEVEL_INDEX"), 4);
    }
    EXPECT_EQ(persistent, c.outcome != Outcome::LeftAlone);
    EXPECT_EQ(File::Exists(dir / "prefs.sqlite.corrupt-1"), c.outcome == Outcome::MovedAside);
    if (c.outcome == Outcome::LeftAlone) {
      EXPECT_EQ(Snapshot(dir.Path()), before) << "a store that could not be written was changed";
    } else {
      // For the other outcomes the 4 must have reached the disk, so a new store has to find it.
      PrefsStore again;
      ASSERT_TRUE(again.Open(dir.Path()));
      EXPECT_EQ(again.GetInt("LEVEL_INDEX"), 4);
    }
    // Undone for every row, because an immutable or read-only folder would keep its files from
    // being removed.
    MakeReadOnly(dir.Path(), false);
    ::chmod((dir / "prefs.sqlite").c_str(), 0644);
  }
}

TEST(PrefsStoreTest, EveryReadThatFallsBackSaysTheKeyWhatIsThereAndWhatIsUsed) {
  struct Case {
    const char* sql;       // the row as some other writer left it
    const char* holds;     // how the warning names what is there
  };
  // Each row gives key, kind and value; the expected texts show that kind 0 is an int, 1 a float
  // and 2 a string. The first three have the int kind with a value of another SQLite type.
  // 4294967296 is 2^32, which a plain cast to a 32-bit int would turn into 0, the same as the
  // default used below, so just the warning gives it away.
  const Case cases[] = {
      {"'LEVEL_INDEX', 0, 'three'", "the text 'three' stored as an int"},
      {"'LEVEL_INDEX', 0, 2.5", "the real 2.5 stored as an int"},
      {"'LEVEL_INDEX', 0, NULL", "NULL stored as an int"},
      {"'LEVEL_INDEX', 0, 4294967296", "the integer 4294967296 (outside the int range)"},
      {"'LEVEL_INDEX', 2, 'seven'", "the string 'seven'"},
      {"'LEVEL_INDEX', 1, 7.0", "the float 7"},
      {"'LEVEL_INDEX', 9, 7", "the integer 7 of unknown kind 9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    ScratchFolder dir;
    { PrefsStore store; ASSERT_TRUE(store.Open(dir.Path())); }
    // The store was opened and closed first to create the prefs table; the odd row is then added
    // behind its back by a plain connection.
    MakeDatabase(dir / "prefs.sqlite", (std::string("INSERT INTO prefs VALUES(") + c.sql + ");").c_str());
    LogCapture log;
    PrefsStore store;
    ASSERT_TRUE(store.Open(dir.Path()));
    EXPECT_EQ(store.GetInt("LEVEL_INDEX", 0), 0);
    ASSERT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
    const std::string line = log.Texts(LogLevel::Warning)[0];
    for (const std::string& part : {std::string("'LEVEL_INDEX'"), std::string(c.holds), std::string("using 0")})
      EXPECT_NE(line.find(part), std::string::npos) << line;
    // The same read again is not said again; another fallback is.
    EXPECT_EQ(store.GetInt("LEVEL_INDEX", 0), 0);
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
    // Same key and same row, but a different default: the repeat check cannot go by key alone,
    // since the caller now gets another value.
    EXPECT_EQ(store.GetInt("LEVEL_INDEX", 5), 5);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "using 5"));
    // A value of the right kind replaces it and reads without a word.
    log.Clear();
    EXPECT_TRUE(store.SetInt("LEVEL_INDEX", 2));
    EXPECT_EQ(store.GetInt("LEVEL_INDEX", 0), 2);
    EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());
  }
}

// --- Batches ---------------------------------------------------------------------------------

// What another process would read from the file now: a connection of its own.
std::optional<long long> ReadFromFile(const fs::path& file, const char* key) {
  sqlite3* db = nullptr;
  std::optional<long long> value;
  // Opened read-only so that looking does not create or change the file. A key without a row
  // leaves the result empty, which lets the callers tell "not written yet" from a stored number.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &statement, nullptr);
    sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
    if (sqlite3_step(statement) == SQLITE_ROW) value = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
  }
  // Closed even if the open failed, since SQLite normally hands out a handle in that case too.
  sqlite3_close(db);
  return value;
}

TEST(PrefsStoreTest, ABatchIsReadAtOnceHereAndReachesTheFileOnlyAsAWhole) {
  ScratchFolder dir;
  const fs::path file = dir / "prefs.sqlite";
  PrefsStore store;
  ASSERT_TRUE(store.Open(dir.Path()));
  ASSERT_TRUE(store.SetInt("a", 1));
  store.BeginBatch();
  EXPECT_TRUE(store.SetInt("a", 2));
  store.BeginBatch();  // nested: still the same batch
  EXPECT_TRUE(store.SetInt("b", 3));
  // Two begins need two commits. This one ends just the inner level: it returns true, the store
  // stays in its batch, and the file still shows a as 1 and has no b.
  EXPECT_TRUE(store.CommitBatch());
  EXPECT_TRUE(store.InBatch());
  EXPECT_EQ(store.GetInt("a"), 2);
  EXPECT_EQ(store.GetInt("b"), 3);
  // The store's own reads already give 2 and 3, while a separate connection sees the last
  // committed state. After the outer commit both values appear there together.
  EXPECT_EQ(ReadFromFile(file, "a"), 1);
  EXPECT_EQ(ReadFromFile(file, "b"), std::nullopt);
  EXPECT_TRUE(store.CommitBatch());
  EXPECT_FALSE(store.InBatch());
  EXPECT_EQ(ReadFromFile(file, "a"), 2);
  EXPECT_EQ(ReadFromFile(file, "b"), 3);

  LogCapture log;
  // Both levels are closed by now, so a third commit has no begin to match and must fail without
  // touching the data.
  EXPECT_FALSE(store.CommitBatch());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "never begun"));
}

TEST(PrefsStoreTest, AKillInsideABatchLeavesNoneOfItsSets) {
  ScratchFolder dir;
  StoreWithLevel(dir.Path(), 1);
  std::fflush(nullptr);
  pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    Log::SetConsole(false);
    PrefsStore store;
    // An exit here is not a signal, so the WIFSIGNALED check in the parent also catches a child
    // whose Open failed.
    if (!store.Open(dir.Path())) ::_exit(1);
    store.BeginBatch();
    static_cast<void>(store.SetInt("LEVEL_INDEX", 2));
    static_cast<void>(store.SetInt("INCREMENTAL_LEVEL_INDEX", 2));
    // Adds about half a megabyte of values to the open batch, so the kill hits a large unfinished
    // transaction and not just two small rows.
    for (int i = 0; i < 5000; ++i) static_cast<void>(store.SetString("filler" + std::to_string(i), std::string(100, 'x')));
    ::raise(SIGKILL);
    ::_exit(3);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  PrefsStore store;
  ASSERT_TRUE(store.Open(dir.Path()));
  // The value from before the batch is back and neither new key exists: the batch is dropped as a
  // whole, not cut off at some point.
  EXPECT_EQ(store.GetInt("LEVEL_INDEX"), 1);
  EXPECT_FALSE(store.HasKey("INCREMENTAL_LEVEL_INDEX"));
  EXPECT_FALSE(store.HasKey("filler0"));
}

TEST(PrefsStoreTest, CheckpointsKeepTheWriteAheadLogBounded) {
  ScratchFolder dir;
  PrefsStore store;
  ASSERT_TRUE(store.Open(dir.Path()));
  const std::string value(200, 'v');
  std::uintmax_t largest = 0;
  for (int i = 0; i < 30000; ++i) {
    // Just 500 keys are used in turn, so the live data stays near 100 KB and a large log can come
    // only from the number of sets.
    ASSERT_TRUE(store.SetString("key" + std::to_string(i % 500), value));
    // Sampled after every 1000th set, 30 times in all, and while the store is open, because
    // closing it may clear the log away.
    if (i % 1000 == 999) largest = std::max(largest, fs::file_size(dir / "prefs.sqlite-wal"));
  }
  // Unchecked, 30,000 sets would leave a log of one page or more each (over 100 MB).
  EXPECT_LT(largest, 40u * 1024 * 1024);
  store.Close();
  PrefsStore again;
  ASSERT_TRUE(again.Open(dir.Path()));
  // The last pass has i = 29999, and 29999 % 500 = 499, so this key was the final one written.
  EXPECT_EQ(again.GetString("key499"), value);
}


// A disk with no room: a child process whose files may not grow at all (RLIMIT_FSIZE 0,
// with SIGXFSZ ignored so the write fails instead of killing it). The status says which
// check failed: 0 when all held.
int InChildWithAFullDisk(const std::function<int()>& body, const std::function<void()>& beforeTheDiskFills = {}) {
  std::fflush(nullptr);
  pid_t child = ::fork();
  if (child == 0) {
    Log::SetConsole(false);
    // Runs before the limit is set, so it can still write to disk, for instance to open a store
    // that later runs out of room.
    if (beforeTheDiskFills) beforeTheDiskFills();
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit none{0, 0};
    if (::setrlimit(RLIMIT_FSIZE, &none) != 0) ::_exit(100);
    ::_exit(body());
  }
  int status = 0;
  // Gives -1 if the fork failed or the child was killed, and 100 means that the limit could not be
  // set. The body runs in the child's copy of memory: objects it changes stay unchanged in the
  // parent, and failed EXPECT checks would be lost there, so it has to report by number.
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST(PrefsStoreTest, AFullDiskAtOpeningLeavesTheStoreAsItIsAndReadsWhatItCan) {
  ScratchFolder dir;
  StoreWithLevel(dir.Path(), 3);
  // Empty files are left out of both snapshots, because opening on a full disk can still create
  // side files of zero length.
  const auto before = Snapshot(dir.Path(), true);
  const int status = InChildWithAFullDisk([&] {
    LogCapture log;
    PrefsStore store;
    if (store.Open(dir.Path())) return 1;
    if (!log.Contains(LogLevel::Error, "cannot be written")) return 2;
    if (store.GetInt("LEVEL_INDEX", -1) != 3) return 3;
    // The level on disk is readable, so 3 comes back first; the set then succeeds in memory, and
    // the final snapshot shows that the file still holds the old state.
    if (!store.SetInt("LEVEL_INDEX", 4) || store.GetInt("LEVEL_INDEX") != 4) return 4;
    return 0;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Snapshot(dir.Path(), true), before);
}

TEST(PrefsStoreTest, SetsThatAFullDiskRefusesAreSaidOnceAndKeptInMemory) {
  ScratchFolder dir;
  StoreWithLevel(dir.Path(), 3);
  // Declared out here so that both lambdas reach it, but it is opened in the child alone. The
  // parent's copy stays closed, which is why a second store does the reading at the end.
  PrefsStore store;
  const int status = InChildWithAFullDisk(
      [&] {
        // The write-ahead log exists but may not grow: every new page is refused.
        LogCapture log;
        for (int i = 0; i < 200; ++i) static_cast<void>(store.SetString("big" + std::to_string(i), std::string(3000, 'x')));
        // Up to 200 sets are refused, but the failure is reported once. The last value must still
        // read back at its full 3000 characters, so the sets after the first refusal are kept too.
        if (log.Texts(LogLevel::Error).size() != 1) return 1;
        if (store.GetString("big199").size() != 3000) return 2;
        return 0;
      },
      [&] { static_cast<void>(store.Open(dir.Path())); });
  EXPECT_EQ(status, 0);
  PrefsStore reopened;
  ASSERT_TRUE(reopened.Open(dir.Path()));
  EXPECT_EQ(reopened.GetInt("LEVEL_INDEX"), 3);
}

}  // namespace
}  // namespace Engine
