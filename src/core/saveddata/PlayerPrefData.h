#pragma once
// A saved value kept in the engine's preference store under its key. It holds no copy of
// the value: every read goes to the store. The default given to the constructor is written
// to the store at once when the key is missing. Main thread only.
//
// Storage by kind: bool as the integer 1 or 0 (read true only for exactly 1); int and float
// as such; double and date-time as text (see SavedValueText); string as text. Missing keys
// read as 0, 0, 0, "0", "" and "1/1/2020 00:00:00". An unsupported T stores nothing and
// reads as a value-initialised T.
#include <functional>
#include <string>
#include <utility>

#include "core/saveddata/BaseDataClass.h"
#include "platform/prefs/PlayerPrefs.h"

namespace com::brenhal::core {

template <typename T>
class PlayerPrefData : public BaseDataClass<T> {
  using Base = BaseDataClass<T>;
  using typename Base::DataType;

 public:
  // value: the default used when the key does not exist yet. A listener given here is
  // called with the stored value before the constructor returns.
  PlayerPrefData(std::string key, T value, std::function<void(T)> OnValueChanged = {}) : Base(std::move(key)) {
    if (!Engine::PlayerPrefs::HasKey(this->_key)) {
      PlayerPrefData::SetData(value);
    } else if (this->AssigningDataType(value)) {
      this->InvokeOnValueChangedEvent(PlayerPrefData::GetData());
    }
    RegisterOnValueChangedEvent(std::move(OnValueChanged));
  }

  // Adds the listener and raises the notification with the stored value at once, so every
  // listener registered so far hears it. An empty listener is ignored (token 0).
  Engine::EventToken RegisterOnValueChangedEvent(std::function<void(T)> OnValueChanged) {
    if (!OnValueChanged) return 0;
    Engine::EventToken token = this->OnValueChangedEvent.Add(std::move(OnValueChanged));
    this->InvokeOnValueChangedEvent(GetData());
    return token;
  }

  // Stores the value and notifies, also when it equals the stored one.
  void SetData(T value) override {
    if (!this->AssigningDataType(value)) return;
    const std::string& key = this->_key;
    if constexpr (Base::KindOf() == DataType::DATA_TYPE_BOOL) {
      Engine::PlayerPrefs::SetInt(key, value ? 1 : 0);
    } else if constexpr (Base::KindOf() == DataType::DATA_TYPE_INT) {
      Engine::PlayerPrefs::SetInt(key, value);
    } else if constexpr (Base::KindOf() == DataType::DATA_TYPE_FLOAT) {
      Engine::PlayerPrefs::SetFloat(key, value);
    } else if constexpr (Base::KindOf() == DataType::DATA_TYPE_DOUBLE) {
      Engine::PlayerPrefs::SetString(key, SavedValueText::FormatDouble(value));
    } else if constexpr (Base::KindOf() == DataType::DATA_TYPE_STRING) {
      Engine::PlayerPrefs::SetString(key, value);
    } else if constexpr (Base::KindOf() == DataType::DATA_TYPE_DATETIME) {
      Engine::PlayerPrefs::SetString(key, SavedValueText::FormatDateTime(value));
    }
    this->InvokeOnValueChangedEvent(std::move(value));
  }

  T GetData() const override {
    const std::string& key = this->_key;
    if constexpr (Base::KindOf() == DataType::DATA_TYPE_BOOL) {
      return Engine::PlayerPrefs::GetInt(key, 0) == 1;
    } else if constexpr (Base::KindOf() == DataType::DATA_TYPE_INT) {
      return Engine::PlayerPrefs::GetInt(key, 0);
    } else if constexpr (Base::KindOf() == DataType::DATA_TYPE_FLOAT) {
      return Engine::PlayerPrefs::GetFloat(key, 0.0f);
    } else if constexpr (Base::KindOf() == DataType::DATA_TYPE_DOUBLE) {
      return SavedValueText::ReadDouble(key, Engine::PlayerPrefs::GetString(key, SavedValueText::kDefaultDoubleText));
    } else if constexpr (Base::KindOf() == DataType::DATA_TYPE_STRING) {
      return Engine::PlayerPrefs::GetString(key, "");
    } else if constexpr (Base::KindOf() == DataType::DATA_TYPE_DATETIME) {
      return SavedValueText::ReadDateTime(key,
                                          Engine::PlayerPrefs::GetString(key, SavedValueText::kDefaultDateTimeText));
    } else {
      // Nothing of an unsupported type is ever stored, so there is nothing to convert.
      return T{};
    }
  }
};

}  // namespace com::brenhal::core
