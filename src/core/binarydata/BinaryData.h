#pragma once
// A typed value bound to the binary data store (BinaryFormatedData) under its key: it
// registers itself on construction, learns its position in the store's collection, and
// reads and writes that entry. Supported T: bool, int, float, double, std::string; a value
// of another T is never resolved and reads as its default. A listener given to the
// constructor hears the loaded (or default) value before the constructor returns. Changes
// reach the file only through BinaryFormatedData::SaveDataSnapshot. Not copyable: the store
// holds it by address while it waits. Main thread only.
#include <functional>
#include <string>
#include <utility>

#include "core/binarydata/BinaryFormatedData.h"
#include "core/saveddata/BaseDataClass.h"

namespace com::brenhal::core {

template <typename T>
class BinaryData : public BaseDataClass<T> {
 public:
  BinaryData(std::string key, T value, std::function<void(T)> OnValueChanged = {})
      : BaseDataClass<T>(std::move(key)), _intializedValue(std::move(value)) {
    if (OnValueChanged) this->OnValueChangedEvent.Add(std::move(OnValueChanged));
    BinaryFormatedData::RegisterInBinaryData(*this);
  }
  ~BinaryData() override { BinaryFormatedData::Unregister(*this); }
  BinaryData(const BinaryData&) = delete;
  BinaryData& operator=(const BinaryData&) = delete;

  // Adds the listener and raises the notification with the current value at once.
  Engine::EventToken RegisterOnValueChangedEvent(std::function<void(T)> OnValueChanged) {
    if (!OnValueChanged) return 0;
    Engine::EventToken token = this->OnValueChangedEvent.Add(std::move(OnValueChanged));
    this->InvokeOnValueChangedEvent(GetData());
    return token;
  }

  void SetIndexOfBinaryDataWrapper(int index) { _indexOnBinaryDataWrapper = index; }
  int GetIndexOfBinaryDataWrapper() const { return _indexOnBinaryDataWrapper; }

  // Writes the entry in memory, then notifies with the value read back.
  void SetData(T value) override {
    BinaryFormatedData::SetData(_indexOnBinaryDataWrapper, std::move(value));
    this->InvokeOnValueChangedEvent(GetData());
  }

  // The entry at the value's position; the default while it has none.
  T GetData() const override {
    if (_indexOnBinaryDataWrapper < 0) return _intializedValue;
    int index = _indexOnBinaryDataWrapper;
    return BinaryFormatedData::GetData<T>(index);
  }

  const T& GetInitializedValue() const { return _intializedValue; }

 private:
  int _indexOnBinaryDataWrapper = -1;
  T _intializedValue;
};

}  // namespace com::brenhal::core
