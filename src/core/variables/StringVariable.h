#pragma once
// A shared text: a data asset that several components and references point to, so a value
// written at run time is seen by every reader at once. Loaded once and shared for the run;
// run-time writes are never saved. Main thread only.
#include <string>

#include "platform/content/DataAsset.h"

namespace com::brenhal::core {

class StringVariable : public Engine::DataAsset {
 public:
  static constexpr const char* kDefaultAssetName = "String Variable";

  std::string Value;

  void SetValue(const std::string& value);
  void SetValue(const StringVariable& value);
  // Appends the text to Value.
  void ApplyChange(const std::string& amount);
  void ApplyChange(const StringVariable& amount);

  template <class D>
  static void Describe(D& d) {
    d.Field("Value", &StringVariable::Value);
    d.Method("SetValue", static_cast<void (StringVariable::*)(const std::string&)>(&StringVariable::SetValue));
    d.Method("ApplyChange", static_cast<void (StringVariable::*)(const std::string&)>(&StringVariable::ApplyChange));
  }
};

}  // namespace com::brenhal::core
