#pragma once
// A flag: the constant typed in place or a shared BoolVariable (see Reference).
#include "core/variables/BoolVariable.h"
#include "core/variables/Reference.h"

namespace com::brenhal::core {

class BoolReference : public Reference<BoolReference, bool, BoolVariable, ReferenceFieldOrder::ConstantValueFirst> {
 public:
  static constexpr const char* kTypeName = "BoolReference";
  using Reference::Reference;
};

}  // namespace com::brenhal::core
