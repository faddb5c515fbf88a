#include "core/variables/IntVariables.h"

#include <cstdint>

namespace com::brenhal::core {

namespace {
// Signed overflow is undefined; unsigned arithmetic wraps, and the conversion back is
// modular since C++20.
int WrappingAdd(int a, int b) {
  return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
}  // namespace

void IntVariables::SetValue(int value) { Value = value; }
void IntVariables::SetValue(const IntVariables& value) { Value = value.Value; }
void IntVariables::ApplyChange(int amount) { Value = WrappingAdd(Value, amount); }
void IntVariables::ApplyChange(const IntVariables& amount) { Value = WrappingAdd(Value, amount.Value); }

}  // namespace com::brenhal::core
