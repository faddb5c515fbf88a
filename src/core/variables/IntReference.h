#pragma once
// A 32-bit signed integer: the constant typed in place or a shared IntVariables (see Reference).
#include "core/variables/IntVariables.h"
#include "core/variables/Reference.h"

namespace com::brenhal::core {

class IntReference : public Reference<IntReference, int, IntVariables, ReferenceFieldOrder::UseConstantFirst> {
 public:
  static constexpr const char* kTypeName = "IntReference";
  using Reference::Reference;
};

}  // namespace com::brenhal::core
