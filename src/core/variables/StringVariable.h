#pragma once
// A shared text; ApplyChange appends (see Variable).
#include <string>

#include "core/variables/Variable.h"

namespace com::brenhal::core {

class StringVariable : public Variable<StringVariable, std::string, VariableChange::Additive> {
 public:
  static constexpr const char* kDefaultAssetName = "String Variable";
};

}  // namespace com::brenhal::core
