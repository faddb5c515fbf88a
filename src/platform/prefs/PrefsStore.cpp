#include "platform/prefs/PrefsStore.h"

#include <sqlite3.h>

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

constexpr const char* kMemoryTarget = ":memory:";

// Failures that say nothing about the file itself (another process holds it, the disk is
// full, memory ran out): the store is left where it is and we run in memory this time.
bool IsTransient(int code) {
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_READONLY:
    case SQLITE_INTERRUPT:
      return true;
    default:
      return false;
  }
}

struct Failure {
  int code = SQLITE_OK;
  std::string why;
};

bool Exec(sqlite3* db, const char* sql, Failure& failure) {
  char* message = nullptr;
  int code = sqlite3_exec(db, sql, nullptr, nullptr, &message);
  if (code == SQLITE_OK) return true;
  failure = {code, message ? message : sqlite3_errmsg(db)};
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

}  // namespace

PrefsStore::~PrefsStore() { Close(); }

bool PrefsStore::Open(const std::filesystem::path& dataDir) {
  Close();
  const std::filesystem::path file = dataDir / kFileName;
  Failure failure;
  if (!File::CreateDirectories(dataDir)) {
    failure.why = "its folder cannot be created";
  } else if (TryOpen(file.string(), failure.why, failure.code)) {
    path_ = file;
    Log::Info("Preferences are kept in " + file.string());
    return true;
  } else if (!IsTransient(failure.code) && File::Exists(file)) {
    if (File::MoveAside(file, "the preference store cannot be read (" + failure.why +
                                  "); a fresh store is started")) {
      // A stale -wal or -journal beside the bad file needs no care here: SQLite folds it in
      // or deletes it when the failed connection closes, before the file is moved.
      if (TryOpen(file.string(), failure.why, failure.code)) {
        path_ = file;
        Log::Info("Preferences are kept in " + file.string());
        return true;
      }
    } else {
      failure.why += "; it cannot be moved aside";
    }
  }
  Log::Error("Cannot open the preference store " + file.string() + " (" + failure.why +
             "); preferences are kept in memory for this run and are lost at exit");
  OpenInMemory();
  return false;
}

void PrefsStore::OpenInMemory() {
  Close();
  std::string why;
  int code = SQLITE_OK;
  if (!TryOpen(kMemoryTarget, why, code))
    Log::Error("Cannot start an in-memory preference store (" + why +
               "); preferences read as their defaults and are not kept");
}

void PrefsStore::Close() {
  for (sqlite3_stmt** statement : {&set_, &get_, &delete_, &deleteAll_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  // Every statement is finalised above, so close cannot be refused as busy.
  sqlite3_close(db_);
  db_ = nullptr;
  path_.clear();
  reportedClosed_ = false;
}

bool PrefsStore::TryOpen(const std::string& target, std::string& why, int& code) {
  Failure failure;
  auto fail = [&](Failure f) {
    why = std::move(f.why);
    code = f.code;
    Close();
    return false;
  };

  int result = sqlite3_open_v2(target.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                               nullptr);
  if (result != SQLITE_OK)
    return fail({result, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(result)});
  sqlite3_extended_result_codes(db_, 1);
  // Another copy of the game may hold the file for a moment; wait briefly rather than fail.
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
    if (version != std::to_string(kSchemaVersion))
      return fail({SQLITE_SCHEMA, "it holds other data (schema version " + version + ")"});
    if (!PrepareStatements(failure.why)) return fail({SQLITE_SCHEMA, failure.why});
  }

  std::string mode;
  if (!QueryText(db_, "PRAGMA journal_mode=WAL", mode, failure)) return fail(failure);
  if (target != kMemoryTarget && mode != "wal")
    Log::Warning("The preference store " + target + " cannot use write-ahead logging (mode '" +
                 mode + "'); each set is slower but still committed");
  // With WAL, NORMAL syncs only at checkpoints: a committed set survives a crash of the
  // process (not a power cut), at the cost of one append per set.
  if (!Exec(db_, "PRAGMA synchronous=NORMAL", failure)) return fail(failure);
  if (fresh) {
    if (!Exec(db_, kCreateSchema, failure)) return fail(failure);
    if (!PrepareStatements(failure.why)) return fail({SQLITE_SCHEMA, failure.why});
  }
  return true;
}

bool PrefsStore::PrepareStatements(std::string& why) {
  struct Entry {
    sqlite3_stmt** statement;
    const char* sql;
  };
  const Entry entries[] = {
      {&set_,
       "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)"
       " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
      {&get_, "SELECT kind, value FROM prefs WHERE key = ?1"},
      {&delete_, "DELETE FROM prefs WHERE key = ?1"},
      {&deleteAll_, "DELETE FROM prefs"},
  };
  for (const Entry& entry : entries) {
    // Kept for the life of the connection: a set then costs one bind and one step.
    if (sqlite3_prepare_v3(db_, entry.sql, -1, SQLITE_PREPARE_PERSISTENT, entry.statement,
                           nullptr) != SQLITE_OK) {
      why = std::string("its table does not fit (") + sqlite3_errmsg(db_) + ")";
      return false;
    }
  }
  return true;
}

bool PrefsStore::Usable() {
  if (db_) return true;
  if (!reportedClosed_) {
    reportedClosed_ = true;
    Log::Error("The preference store is not open; preferences read as their defaults and "
               "are not kept");
  }
  return false;
}

bool PrefsStore::Commit(sqlite3_stmt* statement, const char* action, const std::string_view* key) {
  int code = sqlite3_step(statement);
  sqlite3_reset(statement);
  if (code == SQLITE_DONE) return true;
  ReportFailure(action, key);
  return false;
}

void PrefsStore::ReportFailure(const char* action, const std::string_view* key) {
  std::string where = path_.empty() ? std::string("in memory") : path_.string();
  std::string what = action;
  if (key) what += " '" + std::string(*key) + "'";
  Log::Error("The preference store " + where + " cannot " + what + ": " + sqlite3_errmsg(db_));
}

bool PrefsStore::SetInt(std::string_view key, int value) {
  if (!Usable()) return false;
  sqlite3_bind_text(set_, 1, TextOf(key), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_int(set_, 2, static_cast<int>(Kind::Int));
  sqlite3_bind_int(set_, 3, value);
  return Commit(set_, "store", &key);
}

bool PrefsStore::SetFloat(std::string_view key, float value) {
  if (!Usable()) return false;
  sqlite3_bind_text(set_, 1, TextOf(key), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_int(set_, 2, static_cast<int>(Kind::Float));
  // Every float is exact as a double; SQLite turns NaN into NULL, which reads back as NaN.
  sqlite3_bind_double(set_, 3, static_cast<double>(value));
  return Commit(set_, "store", &key);
}

bool PrefsStore::SetString(std::string_view key, std::string_view value) {
  if (!Usable()) return false;
  sqlite3_bind_text(set_, 1, TextOf(key), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_int(set_, 2, static_cast<int>(Kind::String));
  sqlite3_bind_text(set_, 3, TextOf(value), static_cast<int>(value.size()), SQLITE_STATIC);
  return Commit(set_, "store", &key);
}

bool PrefsStore::FindRow(std::string_view key, Kind& kind) {
  if (!Usable()) return false;
  sqlite3_bind_text(get_, 1, TextOf(key), static_cast<int>(key.size()), SQLITE_STATIC);
  int code = sqlite3_step(get_);
  if (code == SQLITE_ROW) {
    kind = static_cast<Kind>(sqlite3_column_int(get_, 0));
    return true;
  }
  sqlite3_reset(get_);
  if (code != SQLITE_DONE) ReportFailure("read", &key);
  return false;
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) {
  Kind kind;
  if (!FindRow(key, kind)) return defaultValue;
  int result = defaultValue;
  if (kind == Kind::Int && sqlite3_column_type(get_, 1) == SQLITE_INTEGER) {
    sqlite3_int64 stored = sqlite3_column_int64(get_, 1);
    if (stored >= std::numeric_limits<int>::min() && stored <= std::numeric_limits<int>::max())
      result = static_cast<int>(stored);
  }
  sqlite3_reset(get_);
  return result;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) {
  Kind kind;
  if (!FindRow(key, kind)) return defaultValue;
  float result = defaultValue;
  if (kind == Kind::Float) {
    int type = sqlite3_column_type(get_, 1);
    if (type == SQLITE_FLOAT) result = static_cast<float>(sqlite3_column_double(get_, 1));
    if (type == SQLITE_NULL) result = std::numeric_limits<float>::quiet_NaN();
  }
  sqlite3_reset(get_);
  return result;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) {
  Kind kind;
  if (!FindRow(key, kind)) return std::string(defaultValue);
  std::string result(defaultValue);
  if (kind == Kind::String && sqlite3_column_type(get_, 1) == SQLITE_TEXT) {
    const unsigned char* text = sqlite3_column_text(get_, 1);
    if (text)
      result.assign(reinterpret_cast<const char*>(text),
                    static_cast<std::size_t>(sqlite3_column_bytes(get_, 1)));
    else
      result.clear();
  }
  sqlite3_reset(get_);
  return result;
}

bool PrefsStore::HasKey(std::string_view key) {
  Kind kind;
  if (!FindRow(key, kind)) return false;
  sqlite3_reset(get_);
  return true;
}

bool PrefsStore::DeleteKey(std::string_view key) {
  if (!Usable()) return false;
  sqlite3_bind_text(delete_, 1, TextOf(key), static_cast<int>(key.size()), SQLITE_STATIC);
  return Commit(delete_, "delete", &key);
}

bool PrefsStore::DeleteAll() {
  if (!Usable()) return false;
  return Commit(deleteAll_, "delete every key", nullptr);
}

}  // namespace Engine
