#pragma once
// Stands in for the level's menus until they exist: a short while after the level scene
// starts it raises level started, after a set time it raises level complete (or failed),
// and then, as the result screen's button would, advances (or keeps) the progression and
// loads the current level's scene. With --levels N the run ends after N results.
#include "flow/GameBehaviour.h"
#include "platform/routine/Routine.h"

namespace Game::Scripts {

class LevelStartTrigger : public GameBehaviour {
 public:
  float _delayBeforeStart = 0.5f;
  float _secondsToResult = 2.0f;  // <= 0: the level never ends by itself
  bool _winLevel = true;
  float _delayBeforeNextLevel = 0.5f;

  template <class D>
  static void Describe(D& d) {
    d.Field("_delayBeforeStart", &LevelStartTrigger::_delayBeforeStart);
    d.Field("_secondsToResult", &LevelStartTrigger::_secondsToResult);
    d.Field("_winLevel", &LevelStartTrigger::_winLevel);
    d.Field("_delayBeforeNextLevel", &LevelStartTrigger::_delayBeforeNextLevel);
  }

  // Results seen in this run (for --levels).
  static inline int ResultsThisRun = 0;

 protected:
  void Start() override;

 private:
  Engine::Routine PlayLevel();
};

}  // namespace Game::Scripts
