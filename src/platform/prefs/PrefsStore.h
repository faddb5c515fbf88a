#pragma once
// A key-value preference store in an SQLite file. Every set is its own committed
// transaction (WAL, synchronous=NORMAL): once a setter returns, the value survives a crash
// of the process. A key holds one typed entry (int, float or string); setting another type
// replaces it, and reading it as another type gives the default. One thread at a time.
#include <filesystem>
#include <string>
#include <string_view>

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

  // Opens <dataDir>/prefs.sqlite, creating the folder and the file as needed. A file that
  // cannot be opened or read (not a database, damaged, another schema) is moved aside as
  // prefs.sqlite.corrupt-<n> with a warning and a fresh store is started in its place; if
  // that fails too, the store runs in memory with an error line. Returns true when the
  // store is on disk. Never throws.
  [[nodiscard]] bool Open(const std::filesystem::path& dataDir);
  // A store that lives only as long as this object.
  void OpenInMemory();
  void Close();

  bool IsOpen() const { return db_ != nullptr; }
  bool IsPersistent() const { return IsOpen() && !path_.empty(); }
  // The file in use; empty when in memory or closed.
  const std::filesystem::path& FilePath() const { return path_; }

  // Setters return whether the value was committed (a failure logs an error).
  [[nodiscard]] bool SetInt(std::string_view key, int value);
  [[nodiscard]] bool SetFloat(std::string_view key, float value);
  [[nodiscard]] bool SetString(std::string_view key, std::string_view value);

  int GetInt(std::string_view key, int defaultValue = 0);
  float GetFloat(std::string_view key, float defaultValue = 0.0f);
  std::string GetString(std::string_view key, std::string_view defaultValue = {});

  bool HasKey(std::string_view key);
  [[nodiscard]] bool DeleteKey(std::string_view key);
  [[nodiscard]] bool DeleteAll();

 private:
  enum class Kind : int { Int = 0, Float = 1, String = 2 };

  // Opens `target` (a file or ":memory:") and readies the statements; on failure closes
  // again and leaves the reason in `why` and SQLite's result code in `code`.
  bool TryOpen(const std::string& target, std::string& why, int& code);
  bool PrepareStatements(std::string& why);
  // False, with one error line per opening, when there is no connection.
  bool Usable();
  // Binds the key, runs the lookup and leaves the row on the statement when found.
  bool FindRow(std::string_view key, Kind& kind);
  bool Commit(sqlite3_stmt* statement, const char* action, const std::string_view* key);
  void ReportFailure(const char* action, const std::string_view* key);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* set_ = nullptr;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  std::filesystem::path path_;
  bool reportedClosed_ = false;
};

}  // namespace Engine
