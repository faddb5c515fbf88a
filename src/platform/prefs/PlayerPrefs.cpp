#include "platform/prefs/PlayerPrefs.h"

#include <memory>

#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"

namespace Engine {
namespace {

std::unique_ptr<PrefsStore>& Slot() {
  static std::unique_ptr<PrefsStore> store;
  return store;
}

PrefsStore& Current() {
  std::unique_ptr<PrefsStore>& store = Slot();
  if (!store) {
    store = std::make_unique<PrefsStore>();
    store->OpenInMemory();
    Log::Warning("PlayerPrefs is used while no preference store is open; values are kept in "
                 "memory and lost at exit (open one with the data folder at start-up)");
  }
  return *store;
}

}  // namespace

bool PlayerPrefs::Open(const std::filesystem::path& dataDir) {
  Slot().reset();
  auto store = std::make_unique<PrefsStore>();
  bool persistent = store->Open(dataDir);
  Slot() = std::move(store);
  return persistent;
}

void PlayerPrefs::Close() { Slot().reset(); }

bool PlayerPrefs::IsPersistent() { return Slot() && Slot()->IsPersistent(); }

void PlayerPrefs::SetInt(std::string_view key, int value) { Current().SetInt(key, value); }
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  return Current().GetInt(key, defaultValue);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) { Current().SetFloat(key, value); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  return Current().GetFloat(key, defaultValue);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  Current().SetString(key, value);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Current().GetString(key, defaultValue);
}
bool PlayerPrefs::HasKey(std::string_view key) { return Current().HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { Current().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Current().DeleteAll(); }
void PlayerPrefs::BeginBatch() { Current().BeginBatch(); }
bool PlayerPrefs::CommitBatch() { return Current().CommitBatch(); }

}  // namespace Engine
