#pragma once
// A key-value preference store in an SQLite file. Every value is also held in memory, so
// reads never touch the file; every set is written through at once as its own committed
// transaction (WAL, synchronous=NORMAL): once a setter returns, the value survives a crash
// of the process. Sets between BeginBatch and CommitBatch are one transaction instead: this
// object reads them at once, the file and other processes see them only after the commit,
// and a crash before it loses all of them together. A key holds one typed entry (int,
// float or string); setting another type replaces it, and reading it as another type gives
// the default with a warning naming the key, what it holds and the value used.
// WAL checkpoints run on a worker thread of the store; everything else on one thread.
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

class PrefsStore {
 public:
  static constexpr const char* kFileName = "prefs.sqlite";

  PrefsStore() = default;
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // Opens <dataDir>/prefs.sqlite, creating the folder and the file as needed, and reads
  // every value into memory.
  //  - A file SQLite reports as not a database, one that fails its integrity check, or one
  //    that holds another program's tables is moved aside as prefs.sqlite.corrupt-<n> with a
  //    warning, and a fresh store is started in its place. A zero-length file is started
  //    afresh with a warning.
  //  - Any other failure (no permission, a read-only folder, a full disk, another holder)
  //    leaves the file exactly where it is: one error line, the values that can be read are
  //    read, and this run's changes live in memory only; nothing is written.
  // Returns true when sets reach the file. Never throws.
  [[nodiscard]] bool Open(const std::filesystem::path& dataDir);
  // A store that lives only as long as this object.
  void OpenInMemory();
  void Close();

  bool IsOpen() const { return open_; }
  bool IsPersistent() const { return open_ && db_ != nullptr; }
  // The file in use; empty when in memory or closed.
  const std::filesystem::path& FilePath() const { return path_; }

  // Setters return whether the value was committed, or taken into the open batch (a
  // failure logs an error; the value is still read back in this run).
  [[nodiscard]] bool SetInt(std::string_view key, int value);
  [[nodiscard]] bool SetFloat(std::string_view key, float value);
  [[nodiscard]] bool SetString(std::string_view key, std::string_view value);

  int GetInt(std::string_view key, int defaultValue = 0);
  float GetFloat(std::string_view key, float defaultValue = 0.0f);
  std::string GetString(std::string_view key, std::string_view defaultValue = {});

  bool HasKey(std::string_view key);
  [[nodiscard]] bool DeleteKey(std::string_view key);
  [[nodiscard]] bool DeleteAll();

  // Batches nest: only the outermost CommitBatch commits. CommitBatch returns whether the
  // batch reached the file (or there was nothing to reach); a refused commit is rolled
  // back with an error line and its values stay in memory for this run.
  void BeginBatch();
  [[nodiscard]] bool CommitBatch();
  bool InBatch() const { return batchDepth_ > 0; }

 private:
  enum class Kind : int { Int = 0, Float = 1, String = 2, Invalid = 3 };

  struct Entry {
    Kind kind = Kind::Int;
    int intValue = 0;
    float floatValue = 0;
    std::string text;  // the string, or for Invalid what the file holds, said in words
    // The default given to the last read that fell back and was reported, so a read that
    // repeats every frame says it once.
    std::string reportedFallback;
  };

  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept {
      return std::hash<std::string_view>{}(key);
    }
  };
  using Cache = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

  enum class OpenResult { Ready, Corrupt, Unusable };

  // Opens the file for writing and reads it; on failure closes again with the reason.
  OpenResult TryOpen(const std::string& target, std::string& why);
  // Reads what it can of a file that cannot be written, without changing anything on disk.
  void ReadWithoutWriting(const std::string& target);
  bool PrepareStatements(std::string& why);
  bool LoadRows(sqlite3* db, std::string& why);
  void StartCheckpointer();
  void StopCheckpointer();
  static int OnWalCommit(void* self, sqlite3* db, const char* name, int pages);
  void RunCheckpoints();

  bool Usable();
  bool Write(sqlite3_stmt* statement, const char* action, const std::string_view* key);
  void ReportFailure(const char* action, const std::string_view* key);
  bool BindKey(sqlite3_stmt* statement, std::string_view key);
  Entry& Put(std::string_view key, Kind kind);
  // The warning for a read of `key` that finds `entry` of another kind.
  void ReportFallback(std::string_view key, Entry& entry, const char* wanted, std::string used);
  static std::string Describe(const Entry& entry);

  Cache cache_;
  bool open_ = false;
  sqlite3* db_ = nullptr;  // null when in memory, or when the file cannot be written
  sqlite3_stmt* set_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  std::filesystem::path path_;
  bool reportedClosed_ = false;
  bool reportedFailure_ = false;
  int batchDepth_ = 0;
  bool batchOpen_ = false;  // a BEGIN is open on db_

  std::thread checkpointer_;
  std::mutex checkpointMutex_;
  std::condition_variable checkpointWake_;
  bool checkpointDue_ = false;
  bool checkpointStop_ = false;
  int nextCheckpointAt_ = 0;  // WAL pages; read and written by the setting thread only
};

}  // namespace Engine
