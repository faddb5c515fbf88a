#pragma once
// A shared flag (see Variable).
#include "core/variables/Variable.h"

namespace com::brenhal::core {

class BoolVariable : public Variable<BoolVariable, bool> {
 public:
  static constexpr const char* kDefaultAssetName = "Bool Variable";
};

}  // namespace com::brenhal::core
