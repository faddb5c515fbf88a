#pragma once
// A range of floats, read either from the constant typed in place or from a shared
// RangeVariable; a field type stored inside the component or asset that declares it. Every
// Value read draws a new random number from the engine's generator. When UseConstant is
// false and no variable is assigned, Value and InterpolatedValue warn and use the constant;
// the implicit conversion uses it silently. Min, Max, MinRange and MaxRange prefer an assigned
// variable whatever UseConstant says, without a warning. Main thread only.
#include "core/variables/RangeVariable.h"
#include "platform/math/Vector.h"
#include "platform/object/Object.h"

namespace com::brenhal::core {

class RangeReference {
 public:
  bool UseConstant = true;
  Engine::Vector2 ConstantValue{0, 0};
  Engine::Ref<RangeVariable> Variable;
  // The editor's slider bounds for ConstantValue.
  float min = 0;
  float max = 1;

  RangeReference() = default;
  // Uses the range (x = lower end, y = upper end) as its constant (UseConstant stays true).
  RangeReference(Engine::Vector2 range);

  // Uniform in [x, y], both ends included.
  float Value() const;
  operator float() const;
  // x + (y - x) * point, with the point clamped to [0, 1] (a NaN point counts as 0).
  float InterpolatedValue(float interpolationPoint) const;
  float Min() const;
  float Max() const;
  float MinRange() const;
  float MaxRange() const;

  template <class D>
  static void Describe(D& d) {
    d.Field("UseConstant", &RangeReference::UseConstant);
    d.Field("ConstantValue", &RangeReference::ConstantValue);
    d.Field("Variable", &RangeReference::Variable);
    d.Field("min", &RangeReference::min);
    d.Field("max", &RangeReference::max);
  }

 private:
  Engine::Vector2 Chosen(bool warn) const;
};

}  // namespace com::brenhal::core
