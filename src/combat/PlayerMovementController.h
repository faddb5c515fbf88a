#pragma once
// The player's approach to the enemies, in its first form: there are no fighters yet, so on
// level started it waits as long as the run to the first enemy would take, then does what
// the arrival does for the board: shows the gameplay menu's merge board and, once the board
// reports ready, starts its auto-fill. When the level ends it stops the auto-fill (the
// merge-board canvas hides the board itself). The running, the enemies and the hiding
// between them join this class with the rest of the combat.
#include "flow/GameBehaviour.h"
#include "platform/routine/Routine.h"

namespace Game::Scripts {

class ActionMergeBoard;

class PlayerMovementController : public GameBehaviour {
 public:
  // Seconds from level started to the arrival at the first enemy.
  float _secondsToFirstEnemy = 0;

  template <class D>
  static void Describe(D& d) {
    d.Field("_secondsToFirstEnemy", &PlayerMovementController::_secondsToFirstEnemy);
  }

  // The gameplay menu's action merge board, through the UI manager; null (with one error
  // line) when the scene lacks part of that chain.
  ActionMergeBoard* MergeBoardOfGameplayMenu();

 protected:
  void OnLevelStarted() override;
  void OnLevelComplete() override;
  void OnLevelFailed() override;

 private:
  Engine::Routine ApproachFirstEnemy();
  void StopBoard();
  Engine::RoutineHandle _approach;
  bool _missingBoardReported = false;
};

}  // namespace Game::Scripts
