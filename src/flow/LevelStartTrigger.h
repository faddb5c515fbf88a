#pragma once
// Stands in for the level's menus until they exist: a short while after the level scene
// starts it raises level started, after a set time it raises level complete (or failed),
// and then, as the result screen's button would, advances (or keeps) the progression and
// loads the current level's scene. Each result is counted with the application once its
// progression is saved (--levels N ends the run there, before the next level loads).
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

 protected:
  void Start() override;

 private:
  Engine::Routine PlayLevel();
};

}  // namespace Game::Scripts
