#pragma once
// A shared 32-bit signed integer; ApplyChange adds, wrapping around on overflow (see Variable).
#include "core/variables/Variable.h"

namespace com::brenhal::core {

class IntVariables : public Variable<IntVariables, int, VariableChange::Additive> {
 public:
  static constexpr const char* kDefaultAssetName = "Int Variable";
};

}  // namespace com::brenhal::core
