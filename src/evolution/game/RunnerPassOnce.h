#pragma once
// What the EvolutionRunner scene's gates, collectors and obstacles share: each counts once
// (later contacts are ignored), hides its _visual when set once passed, and prints one line
// with the change and the age after it. Kind is the framework's Gate, Collector or Obstacle;
// the concrete class calls Pass from its contact callback.
#include "evolution/game/RunnerContactReport.h"
#include "platform/object/GameObject.h"
#include "platform/physics/Collider.h"

namespace Game::Scripts {

template <class Kind>
class RunnerPassOnce : public Kind {
 public:
  bool IsPassed() const { return _isPassed; }
  void OnTriggerEnterCallback(Engine::Collider*) override {}
  void OnTriggerExitCallback(Engine::Collider*) override {}

  Engine::Ref<Engine::GameObject> _visual;

  template <class D>
  static void Describe(D& d) {
    Kind::Describe(d);
    d.Field("_visual", &RunnerPassOnce::_visual);
  }

 protected:
  // "gate", "collector" or "obstacle", for the printed line.
  virtual const char* KindName() const = 0;

  void OnEnable() override {
    Kind::OnEnable();
    report_.Subscribe(this->gameObject(), KindName());
  }
  void OnDisable() override {
    report_.Unsubscribe();
    Kind::OnDisable();
  }
  bool OnInteracted() override { return _isPassed; }

  void Pass() {
    _isPassed = true;
    report_.Mark(this->Parameter(), this->InteractableValue());
    if (Engine::GameObject* visual = _visual.get()) visual->SetActive(false);
  }

 private:
  bool _isPassed = false;
  RunnerContactReport report_;
};

}  // namespace Game::Scripts
