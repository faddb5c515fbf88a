/*
 * Turns a chosen range into a number, either drawn at random or interpolated. The reads that yield
 * a number first pick the range through Chosen, while the bound getters look at the variable
 * directly and skip UseConstant.
 */
#include "core/variables/RangeReference.h"

#include "core/variables/ReferenceRule.h"
#include "platform/random/Random.h"

namespace com::brenhal::core {

RangeReference::RangeReference(Engine::Vector2 range) : ConstantValue(range) {}

// Returns a copy of the range, so both ends come from the same source; warn decides only whether a
// missing variable is logged.
Engine::Vector2 RangeReference::Chosen(bool warn) const {
  if (const RangeVariable* variable = ReferenceRule::VariableToRead(UseConstant, Variable, "RangeReference", warn))
    return variable->Value;
  return ConstantValue;
}

float RangeReference::Value() const {
  const Engine::Vector2 range = Chosen(true);
  return Engine::Random::Range(range.x, range.y);
}

RangeReference::operator float() const {
  const Engine::Vector2 range = Chosen(false);
  return Engine::Random::Range(range.x, range.y);
}

float RangeReference::InterpolatedValue(float interpolationPoint) const {
  float point = interpolationPoint;
  // The negated test also catches NaN, for which every comparison is false; a plain "point < 0"
  // would let it through.
  if (!(point >= 0.0f)) point = 0.0f;
  if (point > 1.0f) point = 1.0f;
  const Engine::Vector2 range = Chosen(true);
  // For the range (2, 6) a point of 0.25 gives 2 + 4 * 0.25 = 3.
  return range.x + (range.y - range.x) * point;
}

// With UseConstant true and a variable assigned, this end comes from the variable although Value
// draws from the constant.
float RangeReference::Min() const {
  if (const RangeVariable* variable = Variable.get()) return variable->Value.x;
  return ConstantValue.x;
}

float RangeReference::Max() const {
  if (const RangeVariable* variable = Variable.get()) return variable->Value.y;
  return ConstantValue.y;
}

float RangeReference::MinRange() const {
  if (const RangeVariable* variable = Variable.get()) return variable->Value.x;
  return min;
}

float RangeReference::MaxRange() const {
  if (const RangeVariable* variable = Variable.get()) return variable->Value.y;
  return max;
}

}  // namespace com::brenhal::core
