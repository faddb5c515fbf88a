/*
 * Overwrites the shared flag, from a plain value or another variable's.
 */
#include "core/variables/BoolVariable.h"

namespace com::brenhal::core {

void BoolVariable::SetValue(bool value) { Value = value; }
// Copies the value at this moment; the two variables stay unlinked.
void BoolVariable::SetValue(const BoolVariable& value) { Value = value.Value; }

}  // namespace com::brenhal::core
