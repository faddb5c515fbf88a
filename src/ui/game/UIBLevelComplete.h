#pragma once
// The level-complete screen's button: a tap advances the saved progression and loads the
// new current level's scene, which starts by itself shortly after the load.
#include "ui/UIButton.h"

namespace Game::Scripts {

class UIBLevelComplete : public Project::UI::UIButton {
 public:
  template <class D>
  static void Describe(D&) {}

 protected:
  void OnButtonClick() override;
};

}  // namespace Game::Scripts
