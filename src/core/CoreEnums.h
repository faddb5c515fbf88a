#pragma once
// The toolkit's shared enumerations, gathered in one holder with no members of its own.
// Every enumeration is a 32-bit signed integer; the numeric values are stored in content and
// preferences, so they never change.
#include <cstdint>

namespace com::brenhal::core {

struct CoreEnums {
  enum class DataTypeForSavingData : std::int32_t {
    DATA_TYPE_BOOL = 0,
    DATA_TYPE_INT = 1,
    DATA_TYPE_FLOAT = 2,
    DATA_TYPE_DOUBLE = 3,
    DATA_TYPE_STRING = 4,
    DATA_TYPE_DATETIME = 5,
    UNDEFINED = 6,
  };

  enum class ValueChangedState : std::int32_t {
    VALUE_INCREASED = 0,
    VALUE_DECREASED = 1,
    VALUE_UNCHANGED = 2,
    VALUE_UNDEFINED = 3,
  };

  enum class InstanceBehaviour : std::int32_t {
    UseAsReference = 0,
    CashedAsInstance = 1,
    Singleton = 2,
  };

  enum class AxisType : std::int32_t {
    OneForAll = 0,
    Seperate = 1,
  };

  enum class TransitionType : std::int32_t {
    TransitionIn = 0,
    TransitionOut = 1,
  };

  enum class InitialScalePoint : std::int32_t {
    Current = 0,
    New = 1,
  };

  enum class LogType : std::int32_t {
    Verbose = 0,
    Info = 1,
    Error = 2,
    None = 3,
  };

  enum class GameMode : std::int32_t {
    DEBUG = 0,
    PRODUCTION = 1,
  };

  enum class CorePackageStatus : std::int32_t {
    InDevelopment = 0,
    Production = 1,
  };
};

}  // namespace com::brenhal::core
