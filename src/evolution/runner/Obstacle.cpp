/*
 * Stores an obstacle's parameter and draws its amount; a null parameter keeps the previous amount.
 */
#include "evolution/runner/Obstacle.h"

namespace GameFramework::EvolutionRunner {

void Obstacle::Initialize(ObstacleParameter* parameter) {
  _obstacleParameter = parameter;
  if (parameter) DrawValue(*parameter);
}

}  // namespace GameFramework::EvolutionRunner
