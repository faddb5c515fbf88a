#pragma once
// The screen shown when the level is complete; it holds the next-level button, which pops in
// (AppearNextLevelButton) each time the canvas has been shown. The pop-in is also bindable
// from content, for an appear animation that wants to time it itself.
// It pays the level's completion reward (the current level's _completionCoinReward, through
// the currency manager's AddCurrency) once per completion, however often level complete is
// raised before the next start, and counts the reward up in _coinRewardText ("+120").
#include <string>

#include "platform/object/Transform.h"
#include "platform/text/TextLabel.h"
#include "platform/tween/Tween.h"
#include "ui/UIElement.h"

namespace Game::Scripts {

class UICLevelCompleteMenu : public Project::UI::UIElement {
 public:
  static constexpr float kAppearDuration = 0.5f;

  // "+120" for a reward of 120 (whole coins, as the currency text shows them).
  static std::string CoinRewardText(double coins);

  // Scales the next-level button to (1, 1, 1) over half a second of game time.
  void AppearNextLevelButton();

  Engine::Ref<Engine::Transform> _nextLevelButton;
  Engine::Ref<Engine::TextLabel> _coinRewardText;
  float _durationForCoinCountUp = 1.0f;

  // What this completion paid (0 until it has).
  double CoinRewardPaid() const { return _coinRewardPaid; }

  template <class D>
  static void Describe(D& d) {
    Project::UI::UIElement::Describe(d);
    d.Field("_nextLevelButton", &UICLevelCompleteMenu::_nextLevelButton);
    d.Field("_coinRewardText", &UICLevelCompleteMenu::_coinRewardText);
    d.Field("_durationForCoinCountUp", &UICLevelCompleteMenu::_durationForCoinCountUp);
    d.Method("AppearNextLevelButton", &UICLevelCompleteMenu::AppearNextLevelButton);
  }

 protected:
  void OnLevelStarted() override;
  void OnLevelComplete() override;
  // The canvas's content is active from here on, so the button's and the count's tweens run.
  void OnCanvasEnabled() override;
  void OnCanvasDisabled() override {}

 private:
  void PayCompletionReward();
  void CountUpReward();

  Engine::Tween appear_;
  Engine::Tween countUp_;
  bool _rewardPaidThisLevel = false;
  double _coinRewardPaid = 0;
};

}  // namespace Game::Scripts
