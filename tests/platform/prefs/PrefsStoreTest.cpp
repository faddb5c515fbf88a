#include "platform/prefs/PrefsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "platform/file/File.h"
#include "support/ScratchFolder.h"
#include "platform/log/Log.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Testing::ScratchFolder;

const std::string kEmbeddedNul("a\0b", 3);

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
  EXPECT_TRUE(store.SetString("utf8", "Gr\xc3\xbc\xc3\x9f" "e"));
  EXPECT_TRUE(store.SetString("nul", kEmbeddedNul));
  EXPECT_TRUE(store.SetString("long", std::string(100000, 'q')));
  EXPECT_TRUE(store.SetString("", "empty key"));
}

void ExpectAll(PrefsStore& store) {
  EXPECT_EQ(store.GetInt("zero", 5), 0);
  EXPECT_EQ(store.GetInt("min"), std::numeric_limits<int>::min());
  EXPECT_EQ(store.GetInt("max"), std::numeric_limits<int>::max());
  EXPECT_EQ(store.GetFloat("tenth"), 0.1f);
  EXPECT_TRUE(std::signbit(store.GetFloat("negZero", 1.0f)));
  EXPECT_EQ(store.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(store.GetFloat("inf"), -std::numeric_limits<float>::infinity());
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
  PrefsStore store;
  ASSERT_TRUE(store.Open(dir.Path()));
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_EQ(store.GetInt("after"), 9);
}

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
         MakeDatabase(f, "CREATE TABLE prefs(key TEXT, value); PRAGMA user_version = 1;");
       },
       "does not fit"},
      {"a damaged store of ours",
       [](const fs::path& f) {
         {
           PrefsStore store;
           ASSERT_TRUE(store.Open(f.parent_path()));
           for (int i = 0; i < 2000; ++i) ASSERT_TRUE(store.SetString("key" + std::to_string(i), "value"));
         }
         // Keep the header page, scribble over the tree below it.
         std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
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
    const std::optional<std::string> original = File::ReadAll(file);
    ASSERT_TRUE(original);

    LogCapture log;
    PrefsStore store;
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
    EXPECT_TRUE(File::ReadAll(kept) == original) << "the unreadable file is not kept as it was";

    EXPECT_FALSE(store.HasKey("x"));
    EXPECT_TRUE(store.SetInt("fresh", 1));
    store.Close();
    ASSERT_TRUE(store.Open(dir.Path()));
    EXPECT_EQ(store.GetInt("fresh"), 1);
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
  ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  {
    LogCapture log;
    PrefsStore store;
    EXPECT_FALSE(store.Open(dir.Path()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "in memory"));
    EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());
    EXPECT_FALSE(File::Exists(dir / "prefs.sqlite.corrupt-1"));
  }
  sqlite3_exec(holder, "COMMIT;", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  PrefsStore store;
  ASSERT_TRUE(store.Open(dir.Path()));
  EXPECT_EQ(store.GetInt("progress"), 12);
}

TEST(PrefsStoreTest, StoreThatCannotLiveOnDiskRunsInMemoryWithAnError) {
  ScratchFolder dir;
  std::ofstream(dir / "not-a-folder") << "x";
  LogCapture log;
  PrefsStore store;
  EXPECT_FALSE(store.Open(dir / "not-a-folder"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, (dir / "not-a-folder" / "prefs.sqlite").string()));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "in memory"));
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
  EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
}

}  // namespace
}  // namespace Engine
