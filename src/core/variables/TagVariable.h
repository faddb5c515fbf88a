#pragma once
// A shared object tag: a data asset that several components and references point to, so a
// value written at run time is seen by every reader at once. Loaded once and shared for the
// run; run-time writes are never saved. Main thread only.
#include <string>

#include "platform/content/DataAsset.h"

namespace com::brenhal::core {

class TagVariable : public Engine::DataAsset {
 public:
  static constexpr const char* kDefaultAssetName = "Tag Variable";

  std::string Value;

  void SetValue(const std::string& value);
  void SetValue(const TagVariable& value);

  template <class D>
  static void Describe(D& d) {
    d.Field("Value", &TagVariable::Value);
    d.Method("SetValue", static_cast<void (TagVariable::*)(const std::string&)>(&TagVariable::SetValue));
  }
};

}  // namespace com::brenhal::core
