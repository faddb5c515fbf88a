#pragma once
// One half-open share [lowerPriority, higherPriority) of the interval from 0 to 1, as
// MathFunction::GetPriorityBound hands them out. A plain value.
namespace com::brenhal::core {

struct PriorityBound {
  float lowerPriority = 0;
  float higherPriority = 0;
};

}  // namespace com::brenhal::core
