#pragma once
// The EvolutionRunner scene's obstacle: it counts once (later contacts are ignored), an obstacle hit hides its visual,
// and one line reports the change and the age after it.
#include "evolution/game/RunnerContactReport.h"
#include "evolution/runner/Obstacle.h"
#include "platform/object/GameObject.h"

namespace Game::Scripts {

class RunnerObstacle : public GameFramework::EvolutionRunner::Obstacle {
 public:
  bool IsPassed() const { return _isPassed; }
  void OnTriggerEnterCallback(Engine::Collider*) override {}
  void OnTriggerExitCallback(Engine::Collider*) override {}

  Engine::Ref<Engine::GameObject> _visual;

  template <class D>
  static void Describe(D& d) {
    Obstacle::Describe(d);
    d.Field("_visual", &RunnerObstacle::_visual);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  bool OnInteracted() override { return _isPassed; }
  void OnCollidedWithObstacleCallback(Engine::Collider* collider) override;

 private:
  bool _isPassed = false;
  RunnerContactReport report_;
};

}  // namespace Game::Scripts
