/*
 * Shows the canvas when the level fails, after the base handling.
 */
#include "ui/game/UICLevelFailMenu.h"

namespace Game::Scripts {

void UICLevelFailMenu::OnLevelFailed() {
  UIElement::OnLevelFailed();
  SetCanvasVisibility(true);
}

}  // namespace Game::Scripts
