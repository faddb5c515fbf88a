/*
 * Hides the merge board when the level ends, after the base class has handled the same event; a
 * missing board is skipped.
 */
#include "merge/game/UICMergeBoardMenu.h"

namespace Game::Scripts {

void UICMergeBoardMenu::OnLevelComplete() {
  Project::UI::UIElement::OnLevelComplete();
  if (auto* board = _mergeBoard.get()) board->HideMergeBoard(false, nullptr);
}

void UICMergeBoardMenu::OnLevelFailed() {
  Project::UI::UIElement::OnLevelFailed();
  if (auto* board = _mergeBoard.get()) board->HideMergeBoard(false, nullptr);
}

}  // namespace Game::Scripts
