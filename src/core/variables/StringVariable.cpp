/*
 * Overwrites or extends the shared text in place, from a plain string or another variable;
 * applying "b" to "a" leaves "ab".
 */
#include "core/variables/StringVariable.h"

namespace com::brenhal::core {

void StringVariable::SetValue(const std::string& value) { Value = value; }
void StringVariable::SetValue(const StringVariable& value) { Value = value.Value; }
void StringVariable::ApplyChange(const std::string& amount) { Value += amount; }
void StringVariable::ApplyChange(const StringVariable& amount) { Value += amount.Value; }

}  // namespace com::brenhal::core
