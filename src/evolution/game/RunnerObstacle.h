#pragma once
// The EvolutionRunner scene's obstacle: hit once, it hides its visual.
#include "evolution/game/RunnerPassOnce.h"
#include "evolution/runner/Obstacle.h"

namespace Game::Scripts {

class RunnerObstacle : public RunnerPassOnce<GameFramework::EvolutionRunner::Obstacle> {
 protected:
  const char* KindName() const override { return "obstacle"; }
  void OnCollidedWithObstacleCallback(Engine::Collider*) override { Pass(); }
};

}  // namespace Game::Scripts
