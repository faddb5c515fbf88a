#pragma once
// The canvas of a level being played: the level number, the currency and the bar of enemies
// defeated, with the merge-board canvas nested in it. Shown at level start, hidden (and the
// board with it) when the level is complete or failed. A full bar completes the level.
#include <string>

#include "flow/CurrencyDataManager.h"
#include "platform/tween/Tween.h"
#include "ui/UIElement.h"

namespace Engine {
class TextLabel;
}
namespace Engine::UI {
class Image;
}

namespace Game::Scripts {

class UICMergeBoardMenu;

class UICGameplayMenu : public Project::UI::UIElement {
 public:
  static constexpr float kFillDuration = 0.25f;
  static constexpr float kDelayBeforeLevelComplete = 0.5f;

  // Animates the bar to value (0 to 1) from where it is now, stopping a fill still running.
  // The step that reaches exactly 1 raises level complete half a second of game time later.
  void FillProgression(float value);

  // "LEVEL : 07" for level 7, "LEVEL : 12" for level 12.
  static std::string LevelText(int levelNumber);
  // The balance as the label shows it: truncated toward zero to a 32-bit integer (held at
  // the integer range, NaN as 0).
  static std::string CurrencyText(double value);

  Engine::Ref<Engine::TextLabel> _levelIndicatorText;
  Engine::Ref<Engine::TextLabel> _gemIndicatorText;
  Engine::Ref<Engine::UI::Image> _levelProgression;
  // Shown and hidden with this canvas, the board sized from the level first.
  Engine::Ref<UICMergeBoardMenu> _mergeBoardMenu;

  UICMergeBoardMenu* MergeBoardMenu() const { return _mergeBoardMenu.get(); }

  template <class D>
  static void Describe(D& d) {
    Project::UI::UIElement::Describe(d);
    d.Field("_levelIndicatorText", &UICGameplayMenu::_levelIndicatorText);
    d.Field("_gemIndicatorText", &UICGameplayMenu::_gemIndicatorText);
    d.Field("_levelProgression", &UICGameplayMenu::_levelProgression);
    d.Field("_mergeBoardMenu", &UICGameplayMenu::_mergeBoardMenu);
    d.Method("FillProgression", &UICGameplayMenu::FillProgression);
  }

 protected:
  void OnLevelStarted() override;
  void OnLevelComplete() override;
  void OnLevelFailed() override;
  void OnCanvasEnabled() override;
  void OnCanvasDisabled() override;
  // The currency manager outlives the scene: a canvas that goes while shown withdraws too.
  void OnDestroy() override;

 private:
  void OnCurrentChanged(double value);
  void StopListeningToCurrency();

  Engine::Tween _tweenForFillingProgressbar;
  Engine::EventToken currencyToken_ = 0;
  // The run-long manager currencyToken_ is on.
  Engine::Ref<CurrencyDataManager> currencyManager_;
};

}  // namespace Game::Scripts
