#pragma once
// The parameter of a gate, with the colour its panel takes.
#include "evolution/runner/InteractableParameter.h"
#include "platform/math/Vector.h"

namespace GameFramework::EvolutionRunner {

class GateParameter : public InteractableParameter {
 public:
  Engine::Color GateColor() const { return _gateColor; }

  Engine::Color _gateColor = Engine::Color::white();

  template <class D>
  static void Describe(D& d) {
    InteractableParameter::Describe(d);
    d.Field("_gateColor", &GateParameter::_gateColor);
  }
};

}  // namespace GameFramework::EvolutionRunner
