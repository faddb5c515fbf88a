#pragma once
// The main menu's start button: it pops in (its initial scale is set in the scene) a short
// while after it is enabled, and a tap raises level started.
#include "platform/tween/Tween.h"
#include "ui/UIButton.h"

namespace Game::Scripts {

class UIBStart : public Project::UI::UIButton {
 public:
  static constexpr float kDelayBeforeAppear = 0.75f;
  static constexpr float kAppearDuration = 0.25f;

  template <class D>
  static void Describe(D&) {}

 protected:
  void OnEnable() override;
  void OnButtonClick() override;

 private:
  Engine::Tween appear_;
};

}  // namespace Game::Scripts
