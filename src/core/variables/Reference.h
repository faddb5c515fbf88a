#pragma once
// A shared reference that only holds a value: a field type stored inside the component or
// asset that declares it, reading either the constant typed in place or a shared variable
// (see Variable), by the rule of ReferenceRule; a missing variable is named in the warning
// by Self::kTypeName. Made from a value, it uses that value as its constant (UseConstant
// stays true). FieldOrder is the order in which the class lists its three fields in
// content. Main thread only.
#include <string>
#include <type_traits>
#include <utility>

#include "core/variables/ReferenceRule.h"
#include "platform/object/Object.h"

namespace com::brenhal::core {

enum class ReferenceFieldOrder { ConstantValueFirst, UseConstantFirst };

template <class Self, class T, class VariableT, ReferenceFieldOrder FieldOrder>
class Reference {
 public:
  bool UseConstant = true;
  T ConstantValue{};
  Engine::Ref<VariableT> Variable;

  Reference() = default;
  Reference(T value) : ConstantValue(std::move(value)) {}
  Reference(const char* value)
    requires std::is_same_v<T, std::string>
      : ConstantValue(value) {}

  T Value() const {
    if (const VariableT* variable = ReferenceRule::VariableToRead(UseConstant, Variable, Self::kTypeName))
      return variable->Value;
    return ConstantValue;
  }
  operator T() const { return Value(); }

  template <class D>
  static void Describe(D& d) {
    if constexpr (FieldOrder == ReferenceFieldOrder::ConstantValueFirst) {
      d.Field("ConstantValue", &Reference::ConstantValue);
      d.Field("UseConstant", &Reference::UseConstant);
    } else {
      d.Field("UseConstant", &Reference::UseConstant);
      d.Field("ConstantValue", &Reference::ConstantValue);
    }
    d.Field("Variable", &Reference::Variable);
  }
};

}  // namespace com::brenhal::core
