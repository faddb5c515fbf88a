#pragma once
// A 32-bit float: the constant typed in place or a shared FloatVariable (see Reference).
#include "core/variables/FloatVariable.h"
#include "core/variables/Reference.h"

namespace com::brenhal::core {

class FloatReference : public Reference<FloatReference, float, FloatVariable, ReferenceFieldOrder::UseConstantFirst> {
 public:
  static constexpr const char* kTypeName = "FloatReference";
  using Reference::Reference;
};

}  // namespace com::brenhal::core
