#pragma once
// The game's preference calls, over the store opened for the run. Reads come from memory;
// every set is committed before it returns, except inside a batch (see PrefsBatch), whose
// sets reach the file together at its end. Used before Open (or after Close) it works on an in-memory store,
// with one warning, so early or late callers never fail. Main thread only. The store
// belongs to the current context and is closed with it.
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

class Context;

class PlayerPrefs {
 public:
  // Adds the preference slot (nothing open yet) to a context being built.
  static void Install(Context& context);

  // Opens <dataDir>/prefs.sqlite as the current store (see PrefsStore::Open for what
  // happens to an unreadable one) and closes the previous store. True when on disk.
  static bool Open(const std::filesystem::path& dataDir);
  static void Close();
  // True while the current store is a file (false when in memory or nothing is open).
  static bool IsPersistent();

  static void SetInt(std::string_view key, int value);
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetFloat(std::string_view key, float value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static void SetString(std::string_view key, std::string_view value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // A group of sets that reaches the file as one: reads see each set at once, the file
  // only the whole group at the outermost CommitBatch. Batches nest. Prefer PrefsBatch.
  static void BeginBatch();
  // False when the group could not be committed (said in the log; kept in memory).
  static bool CommitBatch();
};

}  // namespace Engine
