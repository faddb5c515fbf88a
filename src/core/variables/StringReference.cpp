/*
 * Resolves the text on each read: the constant when UseConstant is set, otherwise the shared
 * variable's current value, with the constant again as fallback after a warning.
 */
#include "core/variables/StringReference.h"

#include <utility>

#include "core/variables/ReferenceWarnings.h"

namespace com::brenhal::core {

StringReference::StringReference(std::string value) : ConstantValue(std::move(value)) {}

std::string StringReference::Value() const {
  if (UseConstant) return ConstantValue;
  if (const StringVariable* variable = Variable.get()) return variable->Value;
  ReferenceWarnings::VariableNotAssigned("StringReference");
  return ConstantValue;
}

}  // namespace com::brenhal::core
