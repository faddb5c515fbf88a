#pragma once
// The menu a level scene opens on (its root starts active): it hides itself at the first
// level start of the scene and stays hidden until the next scene brings a new one.
#include "ui/UIElement.h"

namespace Game::Scripts {

class UICMainMenu : public Project::UI::UIElement {
 public:
  template <class D>
  static void Describe(D& d) {
    Project::UI::UIElement::Describe(d);
  }

 protected:
  void OnLevelStarted() override;
  void OnCanvasEnabled() override {}
  void OnCanvasDisabled() override {}
};

}  // namespace Game::Scripts
