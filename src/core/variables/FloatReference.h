#pragma once
// A 32-bit float that reads either the constant typed in place or a shared FloatVariable; a
// field type stored inside the component or asset that declares it. When UseConstant is false
// and no variable is assigned, a read warns and returns the constant. Main thread only.
#include <string>

#include "core/variables/FloatVariable.h"
#include "platform/object/Object.h"

namespace com::brenhal::core {

class FloatReference {
 public:
  bool UseConstant = true;
  float ConstantValue = 0;
  Engine::Ref<FloatVariable> Variable;

  FloatReference() = default;
  // Uses the value as its constant (UseConstant stays true).
  FloatReference(float value);
  float Value() const;
  operator float() const { return Value(); }

  template <class D>
  static void Describe(D& d) {
    d.Field("UseConstant", &FloatReference::UseConstant);
    d.Field("ConstantValue", &FloatReference::ConstantValue);
    d.Field("Variable", &FloatReference::Variable);
  }
};

}  // namespace com::brenhal::core
