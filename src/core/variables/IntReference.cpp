/*
 * Resolves an integer at read time, from the constant or from a live shared variable.
 */
#include "core/variables/IntReference.h"

#include <utility>

#include "core/variables/ReferenceWarnings.h"

namespace com::brenhal::core {

IntReference::IntReference(int value) : ConstantValue(value) {}

int IntReference::Value() const {
  if (UseConstant) return ConstantValue;
  if (const IntVariables* variable = Variable.get()) return variable->Value;
  // Reached only with UseConstant false and no live variable; the read still succeeds, with the
  // constant.
  ReferenceWarnings::VariableNotAssigned("IntReference");
  return ConstantValue;
}

}  // namespace com::brenhal::core
