#pragma once
// A shared range of floats: Value.x is the lower end and Value.y the upper end; min and max
// bound the editor's slider for Value. Loaded once and shared for the run; run-time writes
// are never saved. Main thread only.
#include "platform/content/DataAsset.h"
#include "platform/math/Vector.h"

namespace com::brenhal::core {

class RangeVariable : public Engine::DataAsset {
 public:
  static constexpr const char* kDefaultAssetName = "Range Variable";

  Engine::Vector2 Value{0, 0};
  float min = 0;
  float max = 1;

  float Min() const { return Value.x; }
  float Max() const { return Value.y; }
  float MinRange() const { return min; }
  float MaxRange() const { return max; }

  void SetValue(Engine::Vector2 value);
  void SetValue(const RangeVariable& value);
  // Adds component-wise.
  void ApplyChange(Engine::Vector2 amount);
  void ApplyChange(const RangeVariable& amount);

  template <class D>
  static void Describe(D& d) {
    d.Field("Value", &RangeVariable::Value);
    d.Field("min", &RangeVariable::min);
    d.Field("max", &RangeVariable::max);
    d.Method("SetValue", static_cast<void (RangeVariable::*)(Engine::Vector2)>(&RangeVariable::SetValue));
    d.Method("ApplyChange", static_cast<void (RangeVariable::*)(Engine::Vector2)>(&RangeVariable::ApplyChange));
  }
};

}  // namespace com::brenhal::core
