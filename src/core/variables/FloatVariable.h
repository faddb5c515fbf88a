#pragma once
// A shared 32-bit float: a data asset that several components and references point to, so a
// value written at run time is seen by every reader at once. Loaded once and shared for the
// run; run-time writes are never saved. Main thread only.
#include <string>

#include "platform/content/DataAsset.h"

namespace com::brenhal::core {

class FloatVariable : public Engine::DataAsset {
 public:
  static constexpr const char* kDefaultAssetName = "Float Variable";

  float Value = 0;

  void SetValue(float value);
  void SetValue(const FloatVariable& value);
  // Adds the amount to Value.
  void ApplyChange(float amount);
  void ApplyChange(const FloatVariable& amount);

  template <class D>
  static void Describe(D& d) {
    d.Field("Value", &FloatVariable::Value);
    d.Method("SetValue", static_cast<void (FloatVariable::*)(float)>(&FloatVariable::SetValue));
    d.Method("ApplyChange", static_cast<void (FloatVariable::*)(float)>(&FloatVariable::ApplyChange));
  }
};

}  // namespace com::brenhal::core
