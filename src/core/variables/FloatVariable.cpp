/*
 * Sets or shifts a shared float in place, with no clamping of the result.
 */
#include "core/variables/FloatVariable.h"

namespace com::brenhal::core {

void FloatVariable::SetValue(float value) { Value = value; }
void FloatVariable::SetValue(const FloatVariable& value) { Value = value.Value; }
void FloatVariable::ApplyChange(float amount) { Value += amount; }
// Passing the variable itself doubles it: 1.5 becomes 3.
void FloatVariable::ApplyChange(const FloatVariable& amount) { Value += amount.Value; }

}  // namespace com::brenhal::core
