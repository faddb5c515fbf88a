/*
 * Resolves a flag anew on each read: the constant if UseConstant is set, else the live variable's
 * current value, else the constant after a warning.
 */
#include "core/variables/BoolReference.h"

#include <utility>

#include "core/variables/ReferenceWarnings.h"

namespace com::brenhal::core {

BoolReference::BoolReference(bool value) : ConstantValue(value) {}

bool BoolReference::Value() const {
  if (UseConstant) return ConstantValue;
  if (const BoolVariable* variable = Variable.get()) return variable->Value;
  ReferenceWarnings::VariableNotAssigned("BoolReference");
  return ConstantValue;
}

}  // namespace com::brenhal::core
