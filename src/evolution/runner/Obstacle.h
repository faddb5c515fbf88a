#pragma once
// An obstacle. Every amount applies, 0 and negative ones included (a negative one works the
// other way). Initialize takes its parameter and draws the amount.
// Abstract: a game implements OnInteracted and OnCollidedWithObstacleCallback.
#include "evolution/runner/ObstacleParameter.h"
#include "evolution/runner/InteractableObject.h"

namespace GameFramework::EvolutionRunner {

class Obstacle : public InteractableObject {
 public:
  void Initialize(ObstacleParameter* parameter);
  ObstacleParameter* Parameter() const override { return _obstacleParameter.get(); }

  Engine::Ref<ObstacleParameter> _obstacleParameter;

  template <class D>
  static void Describe(D& d) {
    InteractableObject::Describe(d);
    d.Field("_obstacleParameter", &Obstacle::_obstacleParameter);
  }

 protected:
  virtual void OnCollidedWithObstacleCallback(Engine::Collider* collider) = 0;
  void OnCollidedCallback(Engine::Collider* collider) final { OnCollidedWithObstacleCallback(collider); }
  bool AppliesNonPositiveValues() const final { return true; }
};

}  // namespace GameFramework::EvolutionRunner
