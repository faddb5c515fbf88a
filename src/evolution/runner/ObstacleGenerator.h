#pragma once
// Fills its stretch of path with Obstacles: see InteractableObjectGenerator. Needs an
// ObjectPlacementOnPath on its own object and at least one parameter when it places Obstacles.
#include <vector>

#include "evolution/runner/Obstacle.h"
#include "evolution/runner/InteractableObjectGenerator.h"

namespace GameFramework::EvolutionRunner {

class ObstacleGenerator : public InteractableObjectGenerator {
 public:
  void Generate() override {
    if (!ClearAndPlace()) return;
    InitializeEach<Obstacle>(_obstacleParameter);
    PassPositions();
  }
  void Clear() override { DestroyDescendants(); }

  std::vector<Engine::Ref<ObstacleParameter>> _obstacleParameter;

  template <class D>
  static void Describe(D& d) {
    d.Field("_obstacleParameter", &ObstacleGenerator::_obstacleParameter);
    d.Method("Generate", &ObstacleGenerator::Generate);
    d.Method("Clear", &ObstacleGenerator::Clear);
  }
};

}  // namespace GameFramework::EvolutionRunner
