#include "ui/game/UICLevelCompleteMenu.h"

#include "core/TweenUtility.h"
#include "platform/tween/Tweens.h"

namespace Game::Scripts {

void UICLevelCompleteMenu::OnLevelComplete() {
  UIElement::OnLevelComplete();
  SetCanvasVisibility(true);
}

void UICLevelCompleteMenu::AppearNextLevelButton() {
  Engine::Transform* button = _nextLevelButton.get();
  if (!button) return;
  // A second call (content binding and the canvas hook) restarts from where the first is.
  com::brenhal::core::TweenUtility::KillIfPlaying(appear_, false);
  appear_ = Engine::Tweens::Scale(button, {1, 1, 1}, kAppearDuration);
}

}  // namespace Game::Scripts
