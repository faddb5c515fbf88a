#pragma once
// The EvolutionRunner scene's small game loop: at its first frame it lays the level out
// (Generate on every listed generator), restarts the age from the starting year and starts
// the path-choice section, hiding what stands along the paths not chosen once it chooses;
// while the run lasts it shows the age; it keeps the last
// multiplier the area passed, and when the area ends (the age ran out, or the runner left
// the area or reached the end of its path) it prints the multiplier reached once and shows
// it. Needs the scene's EvolutionManager. Main thread.
#include <vector>

#include "evolution/runner/EvolutionMultiplierAreaController.h"
#include "evolution/runner/EvolutionPathChoiceController.h"
#include "evolution/runner/EvolvingObject.h"
#include "evolution/runner/InteractableObjectGenerator.h"
#include "platform/event/Event.h"
#include "platform/object/Component.h"
#include "platform/text/TextLabel.h"

namespace Game::Scripts {

class RunnerLevel : public Engine::Behaviour {
 public:
  // "Runner: multiplier x3 reached (the age ran out)"
  static constexpr const char* kResultPrefix = "Runner: multiplier x";

  bool IsFinished() const { return _isFinished; }
  int MultiplierReached() const { return _multiplierReached; }

  std::vector<Engine::Ref<GameFramework::EvolutionRunner::InteractableObjectGenerator>> _generators;
  Engine::Ref<GameFramework::EvolutionRunner::EvolutionPathChoiceController> _pathChoice;
  Engine::Ref<GameFramework::EvolutionRunner::EvolvingObject> _runner;
  std::vector<Engine::Ref<GameFramework::EvolutionRunner::EvolutionMultiplierAreaController>> _multiplierAreas;
  Engine::Ref<Engine::TextLabel> _ageText;
  Engine::Ref<Engine::TextLabel> _resultText;

  template <class D>
  static void Describe(D& d) {
    d.Field("_generators", &RunnerLevel::_generators);
    d.Field("_pathChoice", &RunnerLevel::_pathChoice);
    d.Field("_runner", &RunnerLevel::_runner);
    d.Field("_multiplierAreas", &RunnerLevel::_multiplierAreas);
    d.Field("_ageText", &RunnerLevel::_ageText);
    d.Field("_resultText", &RunnerLevel::_resultText);
  }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Finish(const char* why);
  void ShowAge(double seconds);
  void OnPathChosen(Engine::BezierPath* path);

  bool _isFinished = false;
  float _lastMultiplier = 1;
  int _multiplierReached = 0;
  Engine::EventToken ageToken_ = 0;
};

}  // namespace Game::Scripts
