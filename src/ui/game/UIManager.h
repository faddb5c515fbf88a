#pragma once
// The interface registry of one level scene: the place other components find the canvases
// and the screen flash. The latest UIManager created is Instance (no duplicate check:
// a new scene's manager replaces the old one, which goes with its scene). On creation it
// draws the screen-space canvas through the scene's main camera, half a unit in front.
#include "flow/GameBehaviour.h"

namespace Engine {
class Canvas;
}

namespace Game::Scripts {

class ImageFlash;
class UICMainMenu;
class UICGameplayMenu;
class UICLevelCompleteMenu;
class UICLevelFailMenu;

class UIManager : public GameBehaviour {
 public:
  static constexpr float kScreenSpacePlaneDistance = 0.5f;

  static inline Engine::Ref<UIManager> Instance;

  Engine::Canvas* WorldCanvas() const { return _worldCanvas.get(); }
  ImageFlash* ImageFlashReference() const { return _imageFlash.get(); }
  UICMainMenu* UICMainMenuReference() const { return _mainMenu.get(); }
  UICGameplayMenu* UICGameplayMenuReference() const { return _gameplayMenu.get(); }
  UICLevelCompleteMenu* UICLevelCompleteMenuReference() const { return _levelCompleteMenu.get(); }
  UICLevelFailMenu* UICLevelFailMenuReference() const { return _levelFailMenu.get(); }

  Engine::Ref<Engine::Canvas> _screenSpaceCanvas;
  Engine::Ref<Engine::Canvas> _worldCanvas;
  Engine::Ref<ImageFlash> _imageFlash;
  Engine::Ref<UICMainMenu> _mainMenu;
  Engine::Ref<UICGameplayMenu> _gameplayMenu;
  Engine::Ref<UICLevelCompleteMenu> _levelCompleteMenu;
  Engine::Ref<UICLevelFailMenu> _levelFailMenu;

  template <class D>
  static void Describe(D& d) {
    d.Field("_screenSpaceCanvas", &UIManager::_screenSpaceCanvas);
    d.Field("_worldCanvas", &UIManager::_worldCanvas);
    d.Field("_imageFlash", &UIManager::_imageFlash);
    d.Field("_mainMenu", &UIManager::_mainMenu);
    d.Field("_gameplayMenu", &UIManager::_gameplayMenu);
    d.Field("_levelCompleteMenu", &UIManager::_levelCompleteMenu);
    d.Field("_levelFailMenu", &UIManager::_levelFailMenu);
  }

 protected:
  int ExecutionOrder() const override { return -1000; }
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Game::Scripts
