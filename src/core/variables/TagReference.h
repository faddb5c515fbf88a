#pragma once
// An object tag: the constant typed in place or a shared TagVariable (see Reference).
#include <string>

#include "core/variables/TagVariable.h"
#include "core/variables/Reference.h"

namespace com::brenhal::core {

class TagReference : public Reference<TagReference, std::string, TagVariable, ReferenceFieldOrder::UseConstantFirst> {
 public:
  static constexpr const char* kTypeName = "TagReference";
  using Reference::Reference;
};

}  // namespace com::brenhal::core
