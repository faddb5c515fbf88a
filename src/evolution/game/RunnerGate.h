#pragma once
// The EvolutionRunner scene's gate: it counts once (later contacts are ignored), a gate passed dims its panel and label,
// and one line reports the change and the age after it.
#include "evolution/game/RunnerContactReport.h"
#include "evolution/runner/Gate.h"
#include "platform/object/GameObject.h"

namespace Game::Scripts {

class RunnerGate : public GameFramework::EvolutionRunner::Gate {
 public:
  bool IsPassed() const { return _isPassed; }
  void OnTriggerEnterCallback(Engine::Collider*) override {}
  void OnTriggerExitCallback(Engine::Collider*) override {}

  Engine::Ref<Engine::GameObject> _visual;

  template <class D>
  static void Describe(D& d) {
    Gate::Describe(d);
    d.Field("_visual", &RunnerGate::_visual);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  bool OnInteracted() override { return _isPassed; }
  void OnCollidedWithGateCallback(Engine::Collider* collider) override;

 private:
  bool _isPassed = false;
  RunnerContactReport report_;
};

}  // namespace Game::Scripts
