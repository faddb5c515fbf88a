/*
 * Hides the canvas when a level starts, after the base handling.
 */
#include "ui/game/UICMainMenu.h"

namespace Game::Scripts {

void UICMainMenu::OnLevelStarted() {
  UIElement::OnLevelStarted();
  SetCanvasVisibility(false);
}

}  // namespace Game::Scripts
