#pragma once
// The parameter of an obstacle.
#include "evolution/runner/InteractableParameter.h"

namespace GameFramework::EvolutionRunner {

class ObstacleParameter : public InteractableParameter {};

}  // namespace GameFramework::EvolutionRunner
