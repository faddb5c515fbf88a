/*
 * Reads the tag from the typed constant or, with UseConstant off, from the shared variable; an
 * unassigned variable is reported and the constant returned.
 */
#include "core/variables/TagReference.h"

#include <utility>

#include "core/variables/ReferenceWarnings.h"

namespace com::brenhal::core {

TagReference::TagReference(std::string value) : ConstantValue(std::move(value)) {}

std::string TagReference::Value() const {
  if (UseConstant) return ConstantValue;
  if (const TagVariable* variable = Variable.get()) return variable->Value;
  ReferenceWarnings::VariableNotAssigned("TagReference");
  return ConstantValue;
}

}  // namespace com::brenhal::core
