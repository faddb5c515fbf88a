#pragma once
// A shared 32-bit float; ApplyChange adds (see Variable).
#include "core/variables/Variable.h"

namespace com::brenhal::core {

class FloatVariable : public Variable<FloatVariable, float, VariableChange::Additive> {
 public:
  static constexpr const char* kDefaultAssetName = "Float Variable";
};

}  // namespace com::brenhal::core
