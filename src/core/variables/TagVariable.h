#pragma once
// A shared object tag (see Variable).
#include <string>

#include "core/variables/Variable.h"

namespace com::brenhal::core {

class TagVariable : public Variable<TagVariable, std::string> {
 public:
  static constexpr const char* kDefaultAssetName = "Tag Variable";
};

}  // namespace com::brenhal::core
