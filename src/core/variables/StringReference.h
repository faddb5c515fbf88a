#pragma once
// A text that reads either the constant typed in place or a shared StringVariable; a field
// type stored inside the component or asset that declares it. When UseConstant is false and no
// variable is assigned, a read warns and returns the constant. Main thread only.
#include <string>

#include "core/variables/StringVariable.h"
#include "platform/object/Object.h"

namespace com::brenhal::core {

class StringReference {
 public:
  std::string ConstantValue;
  bool UseConstant = true;
  Engine::Ref<StringVariable> Variable;

  StringReference() = default;
  // Uses the value as its constant (UseConstant stays true).
  StringReference(std::string value);
  StringReference(const char* value) : StringReference(std::string(value)) {}
  std::string Value() const;
  operator std::string() const { return Value(); }

  template <class D>
  static void Describe(D& d) {
    d.Field("ConstantValue", &StringReference::ConstantValue);
    d.Field("UseConstant", &StringReference::UseConstant);
    d.Field("Variable", &StringReference::Variable);
  }
};

}  // namespace com::brenhal::core
