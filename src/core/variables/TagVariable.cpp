/*
 * Replaces the shared tag with a given text or with another variable's current one.
 */
#include "core/variables/TagVariable.h"

namespace com::brenhal::core {

void TagVariable::SetValue(const std::string& value) { Value = value; }
void TagVariable::SetValue(const TagVariable& value) { Value = value.Value; }

}  // namespace com::brenhal::core
