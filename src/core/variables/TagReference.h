#pragma once
// An object tag that reads either the constant typed in place or a shared TagVariable; a field
// type stored inside the component or asset that declares it. When UseConstant is false and no
// variable is assigned, a read warns and returns the constant. Main thread only.
#include <string>

#include "core/variables/TagVariable.h"
#include "platform/object/Object.h"

namespace com::brenhal::core {

class TagReference {
 public:
  bool UseConstant = true;
  std::string ConstantValue;
  Engine::Ref<TagVariable> Variable;

  TagReference() = default;
  // Uses the value as its constant (UseConstant stays true).
  TagReference(std::string value);
  TagReference(const char* value) : TagReference(std::string(value)) {}
  std::string Value() const;
  operator std::string() const { return Value(); }

  template <class D>
  static void Describe(D& d) {
    d.Field("UseConstant", &TagReference::UseConstant);
    d.Field("ConstantValue", &TagReference::ConstantValue);
    d.Field("Variable", &TagReference::Variable);
  }
};

}  // namespace com::brenhal::core
