#pragma once
// A shared variable that only holds a value: a data asset that several components and
// references point to, so a value written at run time is seen by every reader at once.
// Loaded once and shared for the run; run-time writes are never saved. Main thread only.
//
// Self is the concrete asset class (the one content names and the type registry knows), so
// SetValue and ApplyChange take only a variable of the same kind. With
// VariableChange::Additive the variable also has ApplyChange, which adds the amount: numbers
// and vectors add (ints wrap around on overflow, as two's complement does) and text appends.
#include <cstdint>
#include <type_traits>

#include "platform/content/DataAsset.h"

namespace com::brenhal::core {

enum class VariableChange { SetOnly, Additive };

template <class Self, class T, VariableChange Change = VariableChange::SetOnly>
class Variable : public Engine::DataAsset {
 public:
  static constexpr bool kHasApplyChange = Change == VariableChange::Additive;

  T Value{};

  void SetValue(const T& value) { Value = value; }
  void SetValue(const Self& value) { Value = value.Value; }
  void ApplyChange(const T& amount)
    requires kHasApplyChange
  {
    Value = Sum(Value, amount);
  }
  void ApplyChange(const Self& amount)
    requires kHasApplyChange
  {
    Value = Sum(Value, amount.Value);
  }

  template <class D>
  static void Describe(D& d) {
    d.Field("Value", &Variable::Value);
    d.Method("SetValue", static_cast<void (Variable::*)(const T&)>(&Variable::SetValue));
    if constexpr (kHasApplyChange)
      d.Method("ApplyChange", static_cast<void (Variable::*)(const T&)>(&Variable::ApplyChange));
  }

 private:
  static T Sum(const T& value, const T& amount) {
    if constexpr (std::is_same_v<T, int>) {
      // Signed overflow is undefined; unsigned arithmetic wraps, and the conversion back is
      // modular since C++20.
      return static_cast<int>(static_cast<std::uint32_t>(value) + static_cast<std::uint32_t>(amount));
    } else {
      return value + amount;
    }
  }
};

}  // namespace com::brenhal::core
