#include "combat/PlayerMovementController.h"

#include "merge/game/ActionMergeBoard.h"
#include "merge/game/UICMergeBoardMenu.h"
#include "platform/log/Log.h"
#include "ui/game/UICGameplayMenu.h"
#include "ui/game/UIManager.h"

namespace Game::Scripts {

ActionMergeBoard* PlayerMovementController::MergeBoardOfGameplayMenu() {
  UIManager* ui = UIManager::Instance.get();
  UICGameplayMenu* gameplay = ui ? ui->UICGameplayMenuReference() : nullptr;
  UICMergeBoardMenu* menu = gameplay ? gameplay->MergeBoardMenu() : nullptr;
  ActionMergeBoard* board = menu ? menu->ActionMergeBoardReference() : nullptr;
  if (!board && !_missingBoardReported) {
    _missingBoardReported = true;
    Engine::Log::Error(name() + " : no merge board reachable (UIManager, its gameplay menu, the merge-board menu "
                                "or its board is missing); the board will not be shown");
  }
  return board;
}

void PlayerMovementController::OnLevelStarted() {
  GameBehaviour::OnLevelStarted();
  StopRoutine(_approach);
  _approach = StartRoutine(ApproachFirstEnemy());
}

void PlayerMovementController::OnLevelComplete() {
  GameBehaviour::OnLevelComplete();
  StopBoard();
}

void PlayerMovementController::OnLevelFailed() {
  GameBehaviour::OnLevelFailed();
  StopBoard();
}

void PlayerMovementController::StopBoard() {
  StopRoutine(_approach);
  if (ActionMergeBoard* board = MergeBoardOfGameplayMenu()) board->StopAutoFilling();
}

Engine::Routine PlayerMovementController::ApproachFirstEnemy() {
  if (_secondsToFirstEnemy > 0) co_await Engine::Seconds{_secondsToFirstEnemy};
  ActionMergeBoard* board = MergeBoardOfGameplayMenu();
  if (!board) co_return;
  Engine::Ref<ActionMergeBoard> ready = board;
  board->ShowMergeBoard([ready] {
    if (ActionMergeBoard* b = ready.get()) b->StartAutoFilling();
  });
}

}  // namespace Game::Scripts
