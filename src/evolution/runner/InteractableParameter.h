#pragma once
// What an interactable object does to the age: an operation, a unit and the range its amount
// is drawn from (a new draw at every Value read). Data assets, shared by every object that
// names them; the three concrete kinds are CollectorParameter, ObstacleParameter and
// GateParameter (which adds the gate's colour).
#include "core/variables/RangeReference.h"
#include "evolution/runner/EvolutionRunnerEnum.h"
#include "platform/content/DataAsset.h"

namespace GameFramework::EvolutionRunner {

class InteractableParameter : public Engine::DataAsset {
 public:
  EvolutionRunnerEnum::ArithmeticOperation ArithmeticOperation() const { return _arithmeticMathOperation; }
  EvolutionRunnerEnum::EvolutionUnit EvolutionUnit() const { return _evolutionUnit; }
  float Value() const { return _valueRange.Value(); }

  EvolutionRunnerEnum::ArithmeticOperation _arithmeticMathOperation = EvolutionRunnerEnum::ArithmeticOperation::Add;
  EvolutionRunnerEnum::EvolutionUnit _evolutionUnit = EvolutionRunnerEnum::EvolutionUnit::Days;
  com::brenhal::core::RangeReference _valueRange;

  template <class D>
  static void Describe(D& d) {
    d.Field("_arithmeticMathOperation", &InteractableParameter::_arithmeticMathOperation);
    d.Field("_evolutionUnit", &InteractableParameter::_evolutionUnit);
    d.Field("_valueRange", &InteractableParameter::_valueRange);
  }

 protected:
  InteractableParameter() = default;
};

}  // namespace GameFramework::EvolutionRunner
