#pragma once
// Plays the menus' part when nobody is at the controls (a headless run without scripted
// input or the bot): a short while after the level scene starts it raises level started, and
// once the fight has ended the level (complete or failed), it does what the result screen's
// button would: advances (or keeps) the progression and loads the current level's scene. Each result is counted with
// the application (--levels N ends the run there) once the progression is saved: by the
// result screen's button when someone plays, by this trigger otherwise.
#include "flow/GameBehaviour.h"
#include "platform/routine/Routine.h"

namespace Game::Scripts {

class LevelStartTrigger : public GameBehaviour {
 public:
  float _delayBeforeStart = 0.5f;
  float _delayBeforeNextLevel = 0.5f;

  template <class D>
  static void Describe(D& d) {
    d.Field("_delayBeforeStart", &LevelStartTrigger::_delayBeforeStart);
    d.Field("_delayBeforeNextLevel", &LevelStartTrigger::_delayBeforeNextLevel);
  }

  // Whether a player drives the menus: a scripted input timeline, the autoplay bot, or someone
  // at the window.
  static bool IsAttended();

 protected:
  void Start() override;
  void OnLevelComplete() override;
  void OnLevelFailed() override;

 private:
  Engine::Routine StartLevel();
  void OnResult(bool won);
  Engine::Routine MoveOn(bool won);
  bool _hasResult = false;
};

}  // namespace Game::Scripts
