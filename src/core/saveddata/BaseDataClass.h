#pragma once
// The common base of saved values: a storage key, the storage kind derived from T, and a
// change notification carrying the value. Supported T: bool, int, float, double,
// std::string and DateTime; any other T is "undefined": it is reported and never stored.
// Main thread only; listeners may be added and removed at any time, from listeners too.
#include <string>
#include <type_traits>
#include <utility>

#include "core/CoreEnums.h"
#include "core/saveddata/SavedValueText.h"
#include "platform/event/Event.h"
#include "platform/log/Log.h"

namespace com::brenhal::core {

template <typename T>
class BaseDataClass {
 public:
  using DataType = CoreEnums::DataTypeForSavingData;

  virtual ~BaseDataClass() = default;

  // Raised with the value whenever it is set, and when a listener is registered.
  Engine::Event<T> OnValueChangedEvent;

  const std::string& GetKey() const { return _key; }
  DataType GetDataType() const { return _dataType; }

  void InvokeOnValueChangedEvent(T value) {
    if (OnValueChangedEvent.HasListeners()) OnValueChangedEvent.Invoke(std::move(value));
  }

  virtual void SetData(T value) = 0;
  virtual T GetData() const = 0;

  // The storage kind of T, checked in the order bool, int, float, double, string, date-time.
  static constexpr DataType KindOf() {
    if constexpr (std::is_same_v<T, bool>) return DataType::DATA_TYPE_BOOL;
    else if constexpr (std::is_same_v<T, int>) return DataType::DATA_TYPE_INT;
    else if constexpr (std::is_same_v<T, float>) return DataType::DATA_TYPE_FLOAT;
    else if constexpr (std::is_same_v<T, double>) return DataType::DATA_TYPE_DOUBLE;
    else if constexpr (std::is_same_v<T, std::string>) return DataType::DATA_TYPE_STRING;
    else if constexpr (std::is_same_v<T, DateTime>) return DataType::DATA_TYPE_DATETIME;
    else return DataType::UNDEFINED;
  }

 protected:
  explicit BaseDataClass(std::string key) : _key(std::move(key)) {}
  BaseDataClass(const BaseDataClass&) = default;
  BaseDataClass& operator=(const BaseDataClass&) = default;
  BaseDataClass(BaseDataClass&&) = default;
  BaseDataClass& operator=(BaseDataClass&&) = default;

  // Sets the storage kind from T; for an unsupported T logs
  // "Invalid DataType for Value : <value>" and returns false.
  bool AssigningDataType(const T& t_Value) {
    _dataType = KindOf();
    if (_dataType != DataType::UNDEFINED) return true;
    Engine::Log::Error("Invalid DataType for Value : " + SavedValueText::ValueText(t_Value));
    return false;
  }

  std::string _key;
  DataType _dataType = DataType::UNDEFINED;
};

}  // namespace com::brenhal::core
