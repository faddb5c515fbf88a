#pragma once
// A shared range of floats: Value.x is the lower end and Value.y the upper end; min and max
// bound the editor's slider for Value. Set and changed as every shared variable is (see
// Variable); ApplyChange adds component-wise. Loaded once and shared for the run; run-time
// writes are never saved. Main thread only.
#include "core/variables/Variable.h"
#include "platform/math/Vector.h"

namespace com::brenhal::core {

class RangeVariable : public Variable<RangeVariable, Engine::Vector2, VariableChange::Additive> {
 public:
  static constexpr const char* kDefaultAssetName = "Range Variable";

  float min = 0;
  float max = 1;

  float Min() const { return Value.x; }
  float Max() const { return Value.y; }
  float MinRange() const { return min; }
  float MaxRange() const { return max; }

  template <class D>
  static void Describe(D& d) {
    Variable::Describe(d);
    d.Field("min", &RangeVariable::min);
    d.Field("max", &RangeVariable::max);
  }
};

}  // namespace com::brenhal::core
