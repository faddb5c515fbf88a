/*
 * Publishes this manager as Instance on Awake, sets up the screen-space canvas if there is one,
 * and withdraws Instance on destruction.
 */
#include "ui/game/UIManager.h"

#include "platform/camera/Camera.h"
#include "platform/ui/Canvas.h"
#include "ui/game/ImageFlash.h"
#include "ui/game/UICGameplayMenu.h"
#include "ui/game/UICLevelCompleteMenu.h"
#include "ui/game/UICLevelFailMenu.h"
#include "ui/game/UICMainMenu.h"

namespace Game::Scripts {

void UIManager::Awake() {
  Instance = this;
  if (Engine::Canvas* canvas = _screenSpaceCanvas.get()) {
    canvas->set_worldCamera(Engine::Camera::main());
    canvas->set_planeDistance(kScreenSpacePlaneDistance);
  }
}

void UIManager::OnDestroy() {
  // A newer manager may already be Instance when an old one goes, and must stay.
  if (Instance.get() == this || !Instance) Instance.reset();
}

}  // namespace Game::Scripts
