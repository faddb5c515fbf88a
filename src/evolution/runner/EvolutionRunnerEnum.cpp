/*
 * Turns enumeration values into string literals, so a caller may keep the returned pointer and
 * must not free it.
 */
#include "evolution/runner/EvolutionRunnerEnum.h"

namespace GameFramework::EvolutionRunner {

const char* EvolutionRunnerEnum::SymbolOf(ArithmeticOperation operation) {
  switch (operation) {
    case ArithmeticOperation::Add: return "+";
    case ArithmeticOperation::Substract: return "-";
    case ArithmeticOperation::Multiply: return "*";
    case ArithmeticOperation::Divide: return "/";
  }
  // Reached only by a number outside the enumeration, such as 4 cast to it.
  return "";
}

const char* EvolutionRunnerEnum::NameOf(EvolutionUnit unit) {
  switch (unit) {
    case EvolutionUnit::Days: return "Days";
    case EvolutionUnit::Months: return "Months";
    case EvolutionUnit::Years: return "Years";
  }
  return "";
}

}  // namespace GameFramework::EvolutionRunner
