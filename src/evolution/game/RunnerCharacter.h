#pragma once
// The runner of the EvolutionRunner scene: the framework's evolving object with the drag as
// its only control (the base steers on every moved touch; presses and releases mean nothing
// here). A mouse held down and moved drags like a finger, for the runner and for the
// path-choice section before it, so the scene plays on a desktop too. The stick figures of its
// skins run while the run lasts.
#include <vector>

#include "evolution/runner/EvolvingObject.h"
#include "platform/animation/Animator.h"

namespace Game::Scripts {

class RunnerCharacter : public GameFramework::EvolutionRunner::EvolvingObject {
 public:
  std::vector<Engine::Ref<Engine::Animator>> _animators;

  template <class D>
  static void Describe(D& d) {
    EvolvingObject::Describe(d);
    d.Field("_animators", &RunnerCharacter::_animators);
  }

 protected:
  void Start() override;
  void Update() override;
  void OnTouchDownCallback(Engine::Vector3, int) override {}
  void OnTouchCallback(Engine::Vector3, int) override {}
  void OnDragCallback(Engine::Vector3, int) override {}
  void OnTouchUpCallback(Engine::Vector3, int) override {}

 private:
  void PlayAll(const char* state);

  bool mouseHeld_ = false;
  Engine::Vector3 lastMouse_;
};

}  // namespace Game::Scripts
