#pragma once
// The screen shown when the level is failed; it holds the retry button.
#include "ui/UIElement.h"

namespace Game::Scripts {

class UICLevelFailMenu : public Project::UI::UIElement {
 public:
  template <class D>
  static void Describe(D& d) {
    Project::UI::UIElement::Describe(d);
  }

 protected:
  void OnLevelFailed() override;
  void OnCanvasEnabled() override {}
  void OnCanvasDisabled() override {}
};

}  // namespace Game::Scripts
