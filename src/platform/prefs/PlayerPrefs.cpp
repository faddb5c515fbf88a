/*
 * Forwards preference calls to the one store held by the current context. Slot gives access to the
 * holder, which may be empty, while Current fills an empty one with an in-memory store first.
 * Opening, closing and the persistence check use Slot; reading and writing values use Current.
 * Install has to run before any of them, since Slot goes through the context's prefs.
 */
#include "platform/prefs/PlayerPrefs.h"

#include <memory>

#include "platform/context/Context.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"

namespace Engine {

// The store of one context; closed with it.
struct PrefsState {
  // Null until Open or the first call that goes through Current, and again after Close.
  std::unique_ptr<PrefsStore> store;
};

namespace {

std::unique_ptr<PrefsStore>& Slot() {
  return Context::Main("PlayerPrefs is used with no live engine context, or off its main thread").prefs->store;
}

PrefsStore& Current() {
  std::unique_ptr<PrefsStore>& store = Slot();
  if (!store) {
    store = std::make_unique<PrefsStore>();
    // The fallback stays in the slot, so later calls share its values and the warning is not
    // repeated until the slot is emptied again.
    store->OpenInMemory();
    Log::Warning("PlayerPrefs is used while no preference store is open; values are kept in "
                 "memory and lost at exit (open one with the data folder at start-up)");
  }
  return *store;
}

}  // namespace

bool PlayerPrefs::Open(const std::filesystem::path& dataDir) {
  // The old store is destroyed before the new one opens, so reopening the same folder never has
  // two stores on one file.
  Slot().reset();
  auto store = std::make_unique<PrefsStore>();
  bool persistent = store->Open(dataDir);
  // The store is installed whatever Open returned; the result only tells the caller whether values
  // persist.
  Slot() = std::move(store);
  return persistent;
}

void PlayerPrefs::Close() { Slot().reset(); }

void PlayerPrefs::Install(Context& context) { context.Emplace(context.prefs); }

// Asks Slot rather than Current, so the question itself does not create a fallback store.
bool PlayerPrefs::IsPersistent() { return Slot() && Slot()->IsPersistent(); }

// The game's setters report nothing: a write that fails has been logged by the store, and
// the value read back is then the one still on disk.
void PlayerPrefs::SetInt(std::string_view key, int value) { static_cast<void>(Current().SetInt(key, value)); }
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  return Current().GetInt(key, defaultValue);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) { static_cast<void>(Current().SetFloat(key, value)); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  return Current().GetFloat(key, defaultValue);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  static_cast<void>(Current().SetString(key, value));
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Current().GetString(key, defaultValue);
}
bool PlayerPrefs::HasKey(std::string_view key) { return Current().HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { static_cast<void>(Current().DeleteKey(key)); }
void PlayerPrefs::DeleteAll() { static_cast<void>(Current().DeleteAll()); }
// The batch begins on the store current now, so commit it before calling Open or Close.
void PlayerPrefs::BeginBatch() { Current().BeginBatch(); }
bool PlayerPrefs::CommitBatch() { return Current().CommitBatch(); }

}  // namespace Engine
