#pragma once
// The screen shown when the level is complete; it holds the next-level button, which pops in
// (AppearNextLevelButton) each time the canvas has been shown. The pop-in is also bindable
// from content, for an appear animation that wants to time it itself.
#include "platform/object/Transform.h"
#include "platform/tween/Tween.h"
#include "ui/UIElement.h"

namespace Game::Scripts {

class UICLevelCompleteMenu : public Project::UI::UIElement {
 public:
  static constexpr float kAppearDuration = 0.5f;

  // Scales the next-level button to (1, 1, 1) over half a second of game time.
  void AppearNextLevelButton();

  Engine::Ref<Engine::Transform> _nextLevelButton;

  template <class D>
  static void Describe(D& d) {
    Project::UI::UIElement::Describe(d);
    d.Field("_nextLevelButton", &UICLevelCompleteMenu::_nextLevelButton);
    d.Method("AppearNextLevelButton", &UICLevelCompleteMenu::AppearNextLevelButton);
  }

 protected:
  void OnLevelComplete() override;
  // The canvas's content is active from here on, so the button's tween runs.
  void OnCanvasEnabled() override { AppearNextLevelButton(); }
  void OnCanvasDisabled() override {}

 private:
  Engine::Tween appear_;
};

}  // namespace Game::Scripts
