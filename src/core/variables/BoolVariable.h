#pragma once
// A shared flag: a data asset that several components and references point to, so a value
// written at run time is seen by every reader at once. Loaded once and shared for the run;
// run-time writes are never saved. Main thread only.
#include <string>

#include "platform/content/DataAsset.h"

namespace com::brenhal::core {

class BoolVariable : public Engine::DataAsset {
 public:
  static constexpr const char* kDefaultAssetName = "Bool Variable";

  bool Value = false;

  void SetValue(bool value);
  void SetValue(const BoolVariable& value);

  template <class D>
  static void Describe(D& d) {
    d.Field("Value", &BoolVariable::Value);
    d.Method("SetValue", static_cast<void (BoolVariable::*)(bool)>(&BoolVariable::SetValue));
  }
};

}  // namespace com::brenhal::core
