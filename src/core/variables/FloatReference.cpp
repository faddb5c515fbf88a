/*
 * Resolves a float at read time: UseConstant decides first, then a live variable, and the constant
 * again serves as the fallback.
 */
#include "core/variables/FloatReference.h"

#include <utility>

#include "core/variables/ReferenceWarnings.h"

namespace com::brenhal::core {

FloatReference::FloatReference(float value) : ConstantValue(value) {}

float FloatReference::Value() const {
  if (UseConstant) return ConstantValue;
  // The variable is read on every call, so a change to the shared value shows in the next read.
  if (const FloatVariable* variable = Variable.get()) return variable->Value;
  ReferenceWarnings::VariableNotAssigned("FloatReference");
  return ConstantValue;
}

}  // namespace com::brenhal::core
