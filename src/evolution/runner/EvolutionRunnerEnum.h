#pragma once
// The runner's two enumerations (32-bit values, as content writes them): what an
// interactable object does to the age, and the unit of its amount. The unit names are shown
// to the player as they stand on gate labels.
#include <cstdint>

namespace GameFramework::EvolutionRunner {

class EvolutionRunnerEnum {
 public:
  enum class ArithmeticOperation : std::int32_t { Add = 0, Substract = 1, Multiply = 2, Divide = 3 };
  enum class EvolutionUnit : std::int32_t { Days = 0, Months = 1, Years = 2 };

  // "+", "-", "*", "/"; the empty string for a value outside the enumeration.
  static const char* SymbolOf(ArithmeticOperation operation);
  // "Days", "Months", "Years"; the empty string for a value outside the enumeration.
  static const char* NameOf(EvolutionUnit unit);
};

}  // namespace GameFramework::EvolutionRunner
