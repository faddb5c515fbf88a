#pragma once
// The EvolutionRunner scene's collector: it counts once (later contacts are ignored), a collector picked up hides its visual,
// and one line reports the change and the age after it.
#include "evolution/game/RunnerContactReport.h"
#include "evolution/runner/Collector.h"
#include "platform/object/GameObject.h"

namespace Game::Scripts {

class RunnerCollector : public GameFramework::EvolutionRunner::Collector {
 public:
  bool IsPassed() const { return _isPassed; }
  void OnTriggerEnterCallback(Engine::Collider*) override {}
  void OnTriggerExitCallback(Engine::Collider*) override {}

  Engine::Ref<Engine::GameObject> _visual;

  template <class D>
  static void Describe(D& d) {
    Collector::Describe(d);
    d.Field("_visual", &RunnerCollector::_visual);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  bool OnInteracted() override { return _isPassed; }
  void OnCollidedWithCollectorCallback(Engine::Collider* collider) override;

 private:
  bool _isPassed = false;
  RunnerContactReport report_;
};

}  // namespace Game::Scripts
