#pragma once
// A flag that reads either the constant typed in place or a shared BoolVariable; a field type
// stored inside the component or asset that declares it. When UseConstant is false and no
// variable is assigned, a read warns and returns the constant. Main thread only.
#include <string>

#include "core/variables/BoolVariable.h"
#include "platform/object/Object.h"

namespace com::brenhal::core {

class BoolReference {
 public:
  bool ConstantValue = false;
  bool UseConstant = true;
  Engine::Ref<BoolVariable> Variable;

  BoolReference() = default;
  // Uses the value as its constant (UseConstant stays true).
  BoolReference(bool value);
  bool Value() const;
  operator bool() const { return Value(); }

  template <class D>
  static void Describe(D& d) {
    d.Field("ConstantValue", &BoolReference::ConstantValue);
    d.Field("UseConstant", &BoolReference::UseConstant);
    d.Field("Variable", &BoolReference::Variable);
  }
};

}  // namespace com::brenhal::core
