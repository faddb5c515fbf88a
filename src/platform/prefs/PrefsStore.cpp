#include "platform/prefs/PrefsStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/file/File.h"
#include "platform/log/Log.h"

namespace Engine {
namespace {

constexpr int kSchemaVersion = 1;

// WITHOUT ROWID: the key is the only lookup, so the table is the key index itself.
// `value` has no declared type so SQLite keeps each value in its native form.
constexpr const char* kCreateSchema =
    "BEGIN;"
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"
    " WITHOUT ROWID;"
    "PRAGMA user_version = 1;"
    "COMMIT;";

// SQLite's own automatic checkpoint threshold; the worker is woken at the same WAL size.
constexpr int kCheckpointPages = 1000;
// A log this many times that size means the worker has fallen behind.
constexpr int kCatchUpFactor = 8;

// Longest stored text quoted in a warning.
constexpr std::size_t kQuotedTextLimit = 60;

struct Failure {
  int code = SQLITE_OK;
  std::string why;
};

// Only these say the file itself is bad; anything else (permissions, a full disk, a lock)
// is about the circumstances, and the file must be left alone.
bool IsCorruption(int code) {
  return (code & 0xff) == SQLITE_NOTADB || (code & 0xff) == SQLITE_CORRUPT;
}

bool Exec(sqlite3* db, const char* sql, Failure& failure) {
  char* message = nullptr;
  int code = sqlite3_exec(db, sql, nullptr, nullptr, &message);
  if (code == SQLITE_OK) return true;
  failure = {sqlite3_extended_errcode(db), message ? message : sqlite3_errmsg(db)};
  sqlite3_free(message);
  return false;
}

// Runs a one-row query and hands back its first column as text.
bool QueryText(sqlite3* db, const char* sql, std::string& out, Failure& failure) {
  sqlite3_stmt* statement = nullptr;
  int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (code == SQLITE_OK) {
    code = sqlite3_step(statement);
    if (code == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(statement, 0);
      out = text ? reinterpret_cast<const char*>(text) : "";
      code = SQLITE_OK;
    } else if (code == SQLITE_DONE) {
      out.clear();
      code = SQLITE_OK;
    }
  }
  if (code != SQLITE_OK) failure = {sqlite3_extended_errcode(db), sqlite3_errmsg(db)};
  sqlite3_finalize(statement);
  return code == SQLITE_OK;
}

// An empty view may carry a null pointer, which SQLite would store as NULL.
const char* TextOf(std::string_view text) { return text.data() ? text.data() : ""; }

std::string FloatText(float value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

std::string QuotedText(std::string_view text) {
  if (text.size() <= kQuotedTextLimit) return "'" + std::string(text) + "'";
  return "'" + std::string(text.substr(0, kQuotedTextLimit)) + "...' (" +
         std::to_string(text.size()) + " bytes)";
}

// What a column holds, in words, for a value that does not fit its kind.
std::string ColumnText(sqlite3_stmt* statement, int column) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
      return "the integer " + std::to_string(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT: {
      char buffer[32];
      auto [end, ec] =
          std::to_chars(buffer, buffer + sizeof buffer, sqlite3_column_double(statement, column));
      return "the real " + (ec == std::errc() ? std::string(buffer, end) : std::string("?"));
    }
    case SQLITE_TEXT: {
      const unsigned char* text = sqlite3_column_text(statement, column);
      return "the text " +
             QuotedText(std::string_view(reinterpret_cast<const char*>(text),
                                         static_cast<std::size_t>(sqlite3_column_bytes(statement, column))));
    }
    case SQLITE_BLOB:
      return "a blob of " + std::to_string(sqlite3_column_bytes(statement, column)) + " bytes";
    default:
      return "NULL";
  }
}

// A URI that opens `path` as a file nobody changes: no locks, no -wal or -shm read or made.
std::string ImmutableUri(const std::string& path) {
  std::string uri = "file:";
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      static constexpr char kHex[] = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xf];
      uri += kHex[static_cast<unsigned char>(c) & 0xf];
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

}  // namespace

PrefsStore::~PrefsStore() { Close(); }

bool PrefsStore::Open(const std::filesystem::path& dataDir) {
  Close();
  open_ = true;
  const std::filesystem::path file = dataDir / kFileName;
  const std::string target = file.string();
  std::string why;
  if (!File::CreateDirectories(dataDir)) {
    Log::Error("Cannot open the preference store " + target +
               " (its folder cannot be created); preferences are kept in memory for this run "
               "and are lost at exit");
    return false;
  }
  std::error_code ec;
  if (std::filesystem::is_regular_file(file, ec) && std::filesystem::file_size(file, ec) == 0 && !ec)
    Log::Warning("The preference store " + target +
                 " is empty (zero length: a run stopped before its first write reached the "
                 "disk); a fresh store is started in its place");
  // SQLite needs to create its -wal and -shm files beside the store.
  const bool folderWritable = ::access(dataDir.c_str(), W_OK) == 0;
  OpenResult result = folderWritable ? TryOpen(target, why) : OpenResult::Unusable;
  if (!folderWritable) why = "its folder is read-only";
  if (result == OpenResult::Corrupt) {
    if (File::MoveAside(file, "the preference store cannot be read (" + why +
                                  "); a fresh store is started")) {
      // A stale -wal or -journal beside the bad file needs no care here: SQLite folds it in
      // or deletes it when the failed connection closes, before the file is moved.
      result = TryOpen(target, why);
    } else {
      why += "; it cannot be moved aside";
    }
    if (result != OpenResult::Ready) {
      Log::Error("Cannot open the preference store " + target + " (" + why +
                 "); preferences are kept in memory for this run and are lost at exit");
      return false;
    }
  }
  if (result == OpenResult::Ready) {
    path_ = file;
    StartCheckpointer();
    Log::Info("Preferences are kept in " + target);
    return true;
  }
  ReadWithoutWriting(target);
  Log::Error("The preference store " + target + " cannot be written (" + why +
             "); it is left as it is, the " + std::to_string(cache_.size()) +
             " value(s) read from it are used, and this run's changes are kept in memory only "
             "and lost at exit");
  return false;
}

void PrefsStore::OpenInMemory() {
  Close();
  open_ = true;
}

void PrefsStore::Close() {
  if (batchOpen_) {
    Log::Error("The preference store is closed inside a batch of changes; the batch is "
               "dropped as a whole");
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  batchOpen_ = false;
  batchDepth_ = 0;
  StopCheckpointer();
  for (sqlite3_stmt** statement : {&set_, &delete_, &deleteAll_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  // Every statement is finalised above, so close cannot be refused as busy.
  sqlite3_close(db_);
  db_ = nullptr;
  cache_.clear();
  open_ = false;
  path_.clear();
  reportedClosed_ = false;
  reportedFailure_ = false;
}

PrefsStore::OpenResult PrefsStore::TryOpen(const std::string& target, std::string& why) {
  Failure failure;
  auto fail = [&](Failure f) {
    why = std::move(f.why);
    for (sqlite3_stmt** statement : {&set_, &delete_, &deleteAll_}) {
      sqlite3_finalize(*statement);
      *statement = nullptr;
    }
    sqlite3_close(db_);
    db_ = nullptr;
    cache_.clear();
    return IsCorruption(f.code) ? OpenResult::Corrupt : OpenResult::Unusable;
  };

  int result = sqlite3_open_v2(target.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                               nullptr);
  if (result != SQLITE_OK)
    return fail({result, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(result)});
  sqlite3_extended_result_codes(db_, 1);
  // SQLite quietly opens a file it may not write for reading only.
  if (sqlite3_db_readonly(db_, "main") == 1)
    return fail({SQLITE_READONLY, "the file is read-only"});
  // Another program may hold the file for a moment; wait briefly rather than fail.
  sqlite3_busy_timeout(db_, 250);

  // Only reads until the file is known to be ours: a file we then move aside must be kept
  // exactly as it was. The first statement is the first read, so garbage shows up here.
  std::string check;
  if (!QueryText(db_, "PRAGMA quick_check", check, failure)) return fail(failure);
  if (check != "ok") return fail({SQLITE_CORRUPT, "damaged: " + check});

  std::string objects;
  if (!QueryText(db_, "SELECT count(*) FROM sqlite_schema", objects, failure))
    return fail(failure);
  const bool fresh = objects == "0";
  if (!fresh) {
    std::string version;
    if (!QueryText(db_, "PRAGMA user_version", version, failure)) return fail(failure);
    // Another program's tables are kept whole beside a fresh store, like a damaged file.
    if (version != std::to_string(kSchemaVersion))
      return fail({SQLITE_NOTADB, "it holds other data (schema version " + version + ")"});
    if (!PrepareStatements(failure.why)) return fail({SQLITE_NOTADB, failure.why});
    if (!LoadRows(db_, failure.why)) return fail({sqlite3_extended_errcode(db_), failure.why});
  }

  std::string mode;
  if (!QueryText(db_, "PRAGMA journal_mode=WAL", mode, failure)) return fail(failure);
  if (mode != "wal")
    Log::Warning("The preference store " + target + " cannot use write-ahead logging (mode '" +
                 mode + "'); each set is slower but still committed");
  // With WAL, NORMAL syncs only at checkpoints: a committed set survives a crash of the
  // process (not a power cut), at the cost of one append per set.
  if (!Exec(db_, "PRAGMA synchronous=NORMAL", failure)) return fail(failure);
  if (fresh) {
    if (!Exec(db_, kCreateSchema, failure)) return fail(failure);
    if (!PrepareStatements(failure.why)) return fail({SQLITE_NOTADB, failure.why});
  }
  return OpenResult::Ready;
}

void PrefsStore::ReadWithoutWriting(const std::string& target) {
  if (!std::filesystem::exists(target)) return;
  auto readFrom = [&](const std::string& name, int flags) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(name.c_str(), &db, flags, nullptr) == SQLITE_OK;
    std::string why;
    if (ok) {
      sqlite3_busy_timeout(db, 250);
      ok = LoadRows(db, why);
    }
    int code = db ? sqlite3_extended_errcode(db) : SQLITE_CANTOPEN;
    sqlite3_close(db);
    if (!ok) cache_.clear();
    return ok ? SQLITE_OK : code;
  };
  int code = readFrom(target, SQLITE_OPEN_READONLY);
  // A folder that cannot be written cannot hold the -shm file a WAL read wants; the file
  // alone still has everything up to its last checkpoint. Not while another program holds
  // it: it may be half-way through changing it.
  if (code != SQLITE_OK && (code & 0xff) != SQLITE_BUSY && (code & 0xff) != SQLITE_LOCKED)
    readFrom(ImmutableUri(target), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
}

bool PrefsStore::LoadRows(sqlite3* db, std::string& why) {
  sqlite3_stmt* rows = nullptr;
  int code = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &rows, nullptr);
  while (code == SQLITE_OK || code == SQLITE_ROW) {
    code = sqlite3_step(rows);
    if (code != SQLITE_ROW) break;
    const unsigned char* keyText = sqlite3_column_text(rows, 0);
    std::string key(keyText ? reinterpret_cast<const char*>(keyText) : "",
                    static_cast<std::size_t>(sqlite3_column_bytes(rows, 0)));
    const sqlite3_int64 kind = sqlite3_column_int64(rows, 1);
    const int type = sqlite3_column_type(rows, 2);
    Entry entry;
    entry.kind = Kind::Invalid;
    if (kind == static_cast<int>(Kind::Int) && type == SQLITE_INTEGER) {
      const sqlite3_int64 stored = sqlite3_column_int64(rows, 2);
      if (stored >= std::numeric_limits<int>::min() && stored <= std::numeric_limits<int>::max()) {
        entry.kind = Kind::Int;
        entry.intValue = static_cast<int>(stored);
      } else {
        entry.text = ColumnText(rows, 2) + " (outside the int range) stored as an int";
      }
    } else if (kind == static_cast<int>(Kind::Float) && (type == SQLITE_FLOAT || type == SQLITE_NULL)) {
      // SQLite stores a NaN as NULL.
      entry.kind = Kind::Float;
      entry.floatValue = type == SQLITE_FLOAT ? static_cast<float>(sqlite3_column_double(rows, 2))
                                              : std::numeric_limits<float>::quiet_NaN();
    } else if (kind == static_cast<int>(Kind::String) && type == SQLITE_TEXT) {
      entry.kind = Kind::String;
      const unsigned char* text = sqlite3_column_text(rows, 2);
      entry.text.assign(text ? reinterpret_cast<const char*>(text) : "",
                        static_cast<std::size_t>(sqlite3_column_bytes(rows, 2)));
    } else {
      static constexpr const char* kKindNames[] = {"an int", "a float", "a string"};
      entry.text = ColumnText(rows, 2) + (kind >= 0 && kind <= 2
                                              ? std::string(" stored as ") + kKindNames[kind]
                                              : " of unknown kind " + std::to_string(kind));
    }
    cache_.insert_or_assign(std::move(key), std::move(entry));
  }
  if (code != SQLITE_DONE) why = std::string("its values cannot be read (") + sqlite3_errmsg(db) + ")";
  sqlite3_finalize(rows);
  return code == SQLITE_DONE;
}

bool PrefsStore::PrepareStatements(std::string& why) {
  struct Statement {
    sqlite3_stmt** statement;
    const char* sql;
  };
  const Statement entries[] = {
      {&set_,
       "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)"
       " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
      {&delete_, "DELETE FROM prefs WHERE key = ?1"},
      {&deleteAll_, "DELETE FROM prefs"},
  };
  for (const Statement& entry : entries) {
    // Kept for the life of the connection: a set then costs one bind and one step.
    if (sqlite3_prepare_v3(db_, entry.sql, -1, SQLITE_PREPARE_PERSISTENT, entry.statement,
                           nullptr) != SQLITE_OK) {
      why = std::string("its table does not fit (") + sqlite3_errmsg(db_) + ")";
      return false;
    }
  }
  return true;
}

void PrefsStore::StartCheckpointer() {
  sqlite3* checkpointDb = nullptr;
  if (sqlite3_open_v2(path_.c_str(), &checkpointDb, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    Log::Warning("The preference store " + path_.string() +
                 " cannot open a second connection for its checkpoints (" +
                 (checkpointDb ? sqlite3_errmsg(checkpointDb) : "out of memory") +
                 "); they run on the calling thread");
    sqlite3_close(checkpointDb);
    return;
  }
  // Replaces SQLite's automatic checkpoint, which would run inside an unlucky set.
  sqlite3_wal_hook(db_, &PrefsStore::OnWalCommit, this);
  checkpointDue_ = false;
  checkpointStop_ = false;
  nextCheckpointAt_ = kCheckpointPages;
  checkpointer_ = std::thread([this, checkpointDb] {
    for (;;) {
      {
        std::unique_lock lock(checkpointMutex_);
        checkpointWake_.wait(lock, [this] { return checkpointDue_ || checkpointStop_; });
        if (checkpointStop_) break;
        checkpointDue_ = false;
      }
      // PASSIVE never waits for the writer: sets go on while pages are copied back.
      sqlite3_wal_checkpoint_v2(checkpointDb, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
    sqlite3_close(checkpointDb);
  });
}

void PrefsStore::StopCheckpointer() {
  if (!checkpointer_.joinable()) return;
  {
    std::lock_guard lock(checkpointMutex_);
    checkpointStop_ = true;
  }
  checkpointWake_.notify_one();
  checkpointer_.join();
  sqlite3_wal_hook(db_, nullptr, nullptr);
}

int PrefsStore::OnWalCommit(void* self, sqlite3* db, const char*, int pages) {
  auto* store = static_cast<PrefsStore*>(self);
  if (pages < kCheckpointPages) {
    store->nextCheckpointAt_ = kCheckpointPages;
    return SQLITE_OK;
  }
  // The log restarts only once a checkpoint has caught up between two sets. Should sets come
  // faster than the worker copies (a slow disk), this thread catches up itself, rarely, so
  // the log stays bounded whatever the pace.
  if (pages >= kCheckpointPages * kCatchUpFactor) {
    sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    return SQLITE_OK;
  }
  // One wake-up per threshold's worth of new pages: a worker that checkpoints without pause
  // would only compete with the sets for the disk.
  if (pages < store->nextCheckpointAt_) return SQLITE_OK;
  store->nextCheckpointAt_ = pages + kCheckpointPages;
  {
    std::lock_guard lock(store->checkpointMutex_);
    store->checkpointDue_ = true;
  }
  store->checkpointWake_.notify_one();
  return SQLITE_OK;
}

bool PrefsStore::Usable() {
  if (open_) return true;
  if (!reportedClosed_) {
    reportedClosed_ = true;
    Log::Error("The preference store is not open; preferences read as their defaults and "
               "are not kept");
  }
  return false;
}

bool PrefsStore::Write(sqlite3_stmt* statement, const char* action, const std::string_view* key) {
  int code = sqlite3_step(statement);
  sqlite3_reset(statement);
  if (code == SQLITE_DONE) {
    reportedFailure_ = false;
    return true;
  }
  ReportFailure(action, key);
  return false;
}

void PrefsStore::ReportFailure(const char* action, const std::string_view* key) {
  // A full disk fails every set in a row; the first one says it.
  if (reportedFailure_) return;
  reportedFailure_ = true;
  std::string what = action;
  if (key) what += " '" + std::string(*key) + "'";
  Log::Error("The preference store " + path_.string() + " cannot " + what + ": " +
             sqlite3_errmsg(db_) + "; the value is kept in memory for this run");
}

bool PrefsStore::BindKey(sqlite3_stmt* statement, std::string_view key) {
  return sqlite3_bind_text(statement, 1, TextOf(key), static_cast<int>(key.size()), SQLITE_STATIC) ==
         SQLITE_OK;
}

PrefsStore::Entry& PrefsStore::Put(std::string_view key, Kind kind) {
  auto it = cache_.find(key);
  if (it == cache_.end()) it = cache_.emplace(std::string(key), Entry{}).first;
  Entry& entry = it->second;
  entry.kind = kind;
  entry.reportedFallback.clear();
  if (kind != Kind::String) entry.text.clear();
  return entry;
}

bool PrefsStore::SetInt(std::string_view key, int value) {
  if (!Usable()) return false;
  Put(key, Kind::Int).intValue = value;
  if (!db_) return true;
  BindKey(set_, key);
  sqlite3_bind_int(set_, 2, static_cast<int>(Kind::Int));
  sqlite3_bind_int(set_, 3, value);
  return Write(set_, "store", &key);
}

bool PrefsStore::SetFloat(std::string_view key, float value) {
  if (!Usable()) return false;
  Put(key, Kind::Float).floatValue = value;
  if (!db_) return true;
  BindKey(set_, key);
  sqlite3_bind_int(set_, 2, static_cast<int>(Kind::Float));
  // Every float is exact as a double; SQLite turns NaN into NULL, which reads back as NaN.
  sqlite3_bind_double(set_, 3, static_cast<double>(value));
  return Write(set_, "store", &key);
}

bool PrefsStore::SetString(std::string_view key, std::string_view value) {
  if (!Usable()) return false;
  Put(key, Kind::String).text.assign(value);
  if (!db_) return true;
  BindKey(set_, key);
  sqlite3_bind_int(set_, 2, static_cast<int>(Kind::String));
  sqlite3_bind_text(set_, 3, TextOf(value), static_cast<int>(value.size()), SQLITE_STATIC);
  return Write(set_, "store", &key);
}

std::string PrefsStore::Describe(const Entry& entry) {
  switch (entry.kind) {
    case Kind::Int: return "the int " + std::to_string(entry.intValue);
    case Kind::Float: return "the float " + FloatText(entry.floatValue);
    case Kind::String: return "the string " + QuotedText(entry.text);
    case Kind::Invalid: return entry.text;
  }
  return "?";
}

void PrefsStore::ReportFallback(std::string_view key, Entry& entry, const char* wanted,
                                std::string used) {
  std::string reported = std::string(wanted) + '\n' + used;
  if (entry.reportedFallback == reported) return;
  Log::Warning("The preference '" + std::string(key) + "' holds " + Describe(entry) + ", not " +
               wanted + "; using " + used);
  entry.reportedFallback = std::move(reported);
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) {
  if (!Usable()) return defaultValue;
  auto it = cache_.find(key);
  if (it == cache_.end()) return defaultValue;
  if (it->second.kind == Kind::Int) return it->second.intValue;
  ReportFallback(key, it->second, "an int", std::to_string(defaultValue));
  return defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) {
  if (!Usable()) return defaultValue;
  auto it = cache_.find(key);
  if (it == cache_.end()) return defaultValue;
  if (it->second.kind == Kind::Float) return it->second.floatValue;
  ReportFallback(key, it->second, "a float", FloatText(defaultValue));
  return defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) {
  if (!Usable()) return std::string(defaultValue);
  auto it = cache_.find(key);
  if (it == cache_.end()) return std::string(defaultValue);
  if (it->second.kind == Kind::String) return it->second.text;
  ReportFallback(key, it->second, "a string", QuotedText(defaultValue));
  return std::string(defaultValue);
}

bool PrefsStore::HasKey(std::string_view key) {
  if (!Usable()) return false;
  return cache_.find(key) != cache_.end();
}

bool PrefsStore::DeleteKey(std::string_view key) {
  if (!Usable()) return false;
  if (auto it = cache_.find(key); it != cache_.end()) cache_.erase(it);
  if (!db_) return true;
  BindKey(delete_, key);
  return Write(delete_, "delete", &key);
}

bool PrefsStore::DeleteAll() {
  if (!Usable()) return false;
  cache_.clear();
  if (!db_) return true;
  return Write(deleteAll_, "delete every key", nullptr);
}

void PrefsStore::BeginBatch() {
  if (batchDepth_++ > 0 || !db_) return;
  Failure failure;
  if (Exec(db_, "BEGIN", failure))
    batchOpen_ = true;
  else
    Log::Error("The preference store " + path_.string() + " cannot start a batch (" +
               failure.why + "); its changes are committed one by one");
}

bool PrefsStore::CommitBatch() {
  if (batchDepth_ == 0) {
    Log::Error("The preference store is asked to commit a batch that was never begun");
    return false;
  }
  if (--batchDepth_ > 0 || !batchOpen_) return true;
  batchOpen_ = false;
  Failure failure;
  if (Exec(db_, "COMMIT", failure)) return true;
  // A refused COMMIT may leave the transaction open; it must not swallow later sets.
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  Log::Error("The preference store " + path_.string() + " cannot commit a batch of changes (" +
             failure.why + "); they are kept in memory for this run");
  return false;
}

}  // namespace Engine
