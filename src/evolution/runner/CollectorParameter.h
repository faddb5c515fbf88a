#pragma once
// The parameter of a collector (a pick-up).
#include "evolution/runner/InteractableParameter.h"

namespace GameFramework::EvolutionRunner {

class CollectorParameter : public InteractableParameter {};

}  // namespace GameFramework::EvolutionRunner
