#pragma once
// Stands in for what the level does not have yet: a fight that ends it. Once the level has
// started (by the main menu's start button, or by this trigger), it raises level complete (or
// failed) after a set time of play. When nobody is at the controls (no scripted input), it
// also plays the menus' part: a short while after the level scene starts it raises level
// started, and after the result, as the result screen's button would, it advances (or keeps)
// the progression and loads the current level's scene. Each result is counted with the
// application (--levels N ends the run there) once the progression is saved: by the result
// screen's button when someone plays, by this trigger otherwise.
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

  // Whether a player (a scripted input timeline or the autoplay bot) drives the menus.
  static bool IsAttended();

 protected:
  void Start() override;

 private:
  Engine::Routine PlayLevel();
};

}  // namespace Game::Scripts
