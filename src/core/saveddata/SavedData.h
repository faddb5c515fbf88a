#pragma once
// The saved value that game code uses: a typed value under a key in the preference store,
// with a change notification (see PlayerPrefData). Every key a SavedData<T> was created with
// is remembered once per T, in creation order, for the run. Two SavedData with the same key
// share the stored entry; each has its own listeners. Main thread only.
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/saveddata/PlayerPrefData.h"
#include "core/saveddata/SavedDataKeyLists.h"

namespace com::brenhal::core {

template <typename T>
class SavedData {
 public:
  // As PlayerPrefData: the default is written when the key is missing, and a listener given
  // here is called with the stored value before the constructor returns.
  SavedData(std::string key, T value, std::function<void(T)> OnValueChanged = {})
      : _playerPrefData(RememberKey(std::move(key)), std::move(value), std::move(OnValueChanged)) {}

  void SetData(T value) { _playerPrefData.SetData(std::move(value)); }
  T GetData() const { return _playerPrefData.GetData(); }
  const std::string& GetKey() const { return _playerPrefData.GetKey(); }
  Engine::EventToken RegisterOnValueChangedEvent(std::function<void(T)> OnValueChanged) {
    return _playerPrefData.RegisterOnValueChangedEvent(std::move(OnValueChanged));
  }
  PlayerPrefData<T>& GetPlayerPrefData() { return _playerPrefData; }
  const PlayerPrefData<T>& GetPlayerPrefData() const { return _playerPrefData; }

  static const std::vector<std::string>& ListOfKeys() { return Keys().list; }
  // Forgets the list of this T (the end of a run does it for every T).
  static void ClearListOfKeys() { Keys().list.clear(); }

 private:
  struct KeyList {
    KeyList() { SavedDataKeyLists::AddClearer(&SavedData::ClearListOfKeys); }
    std::vector<std::string> list;
  };
  static KeyList& Keys() {
    static KeyList keys;
    return keys;
  }
  static std::string RememberKey(std::string key) {
    auto& list = Keys().list;
    if (std::find(list.begin(), list.end(), key) == list.end()) list.push_back(key);
    return key;
  }

  PlayerPrefData<T> _playerPrefData;
};

}  // namespace com::brenhal::core
