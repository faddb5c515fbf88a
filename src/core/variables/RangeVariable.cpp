/*
 * Replaces or shifts both ends of a shared range at once.
 */
#include "core/variables/RangeVariable.h"

namespace com::brenhal::core {

void RangeVariable::SetValue(Engine::Vector2 value) { Value = value; }
void RangeVariable::SetValue(const RangeVariable& value) { Value = value.Value; }
// Each end moves by its own amount: (1, 4) plus (2, -1) gives (3, 3). Nothing here keeps x at or
// below y.
void RangeVariable::ApplyChange(Engine::Vector2 amount) { Value = Value + amount; }
void RangeVariable::ApplyChange(const RangeVariable& amount) { Value = Value + amount.Value; }

}  // namespace com::brenhal::core
