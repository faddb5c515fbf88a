#pragma once
// A 32-bit signed integer that reads either the constant typed in place or a shared
// IntVariables; a field type stored inside the component or asset that declares it. When
// UseConstant is false and no variable is assigned, a read warns and returns the constant.
// Main thread only.
#include <string>

#include "core/variables/IntVariables.h"
#include "platform/object/Object.h"

namespace com::brenhal::core {

class IntReference {
 public:
  bool UseConstant = true;
  int ConstantValue = 0;
  Engine::Ref<IntVariables> Variable;

  IntReference() = default;
  // Uses the value as its constant (UseConstant stays true).
  IntReference(int value);
  int Value() const;
  operator int() const { return Value(); }

  template <class D>
  static void Describe(D& d) {
    d.Field("UseConstant", &IntReference::UseConstant);
    d.Field("ConstantValue", &IntReference::ConstantValue);
    d.Field("Variable", &IntReference::Variable);
  }
};

}  // namespace com::brenhal::core
