#pragma once
// A shared 32-bit signed integer: a data asset that several components and references point
// to, so a value written at run time is seen by every reader at once. Loaded once and shared
// for the run; run-time writes are never saved. Main thread only.
#include <string>

#include "platform/content/DataAsset.h"

namespace com::brenhal::core {

class IntVariables : public Engine::DataAsset {
 public:
  static constexpr const char* kDefaultAssetName = "Int Variable";

  int Value = 0;

  void SetValue(int value);
  void SetValue(const IntVariables& value);
  // Adds the amount to Value (wrapping around on overflow, as two's complement does).
  void ApplyChange(int amount);
  void ApplyChange(const IntVariables& amount);

  template <class D>
  static void Describe(D& d) {
    d.Field("Value", &IntVariables::Value);
    d.Method("SetValue", static_cast<void (IntVariables::*)(int)>(&IntVariables::SetValue));
    d.Method("ApplyChange", static_cast<void (IntVariables::*)(int)>(&IntVariables::ApplyChange));
  }
};

}  // namespace com::brenhal::core
