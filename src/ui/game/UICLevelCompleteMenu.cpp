/*
 * Pays the level's coin reward and animates the screen that announces it. Level start clears the
 * paid flag and the amount. Level complete pays first and shows the canvas second, because
 * enabling the canvas starts the count-up, which reads the amount just paid.
 */
#include "ui/game/UICLevelCompleteMenu.h"

#include <cmath>

#include "core/TweenUtility.h"
#include "flow/GameManager.h"
#include "platform/tween/Tweens.h"
#include "ui/game/UICGameplayMenu.h"

namespace Game::Scripts {

std::string UICLevelCompleteMenu::CoinRewardText(double coins) { return "+" + UICGameplayMenu::CurrencyText(coins); }

void UICLevelCompleteMenu::OnLevelStarted() {
  UIElement::OnLevelStarted();
  _rewardPaidThisLevel = false;
  _coinRewardPaid = 0;
}

void UICLevelCompleteMenu::OnLevelComplete() {
  UIElement::OnLevelComplete();
  PayCompletionReward();
  SetCanvasVisibility(true);
}

void UICLevelCompleteMenu::OnCanvasEnabled() {
  AppearNextLevelButton();
  CountUpReward();
}

void UICLevelCompleteMenu::PayCompletionReward() {
  // A second level complete before the next start (two enemies falling in one frame, a
  // bound call besides the code's) must not pay twice.
  if (_rewardPaidThisLevel) return;
  // Set before the lookups, so a completion with no level data, no currency manager or an unusable
  // reward also counts as handled until the next level start.
  _rewardPaidThisLevel = true;
  GameManager* gm = _gameManager.get();
  LevelDataManager* levels = gm ? gm->LevelDataManagerReference() : nullptr;
  CurrencyDataManager* currency = gm ? gm->CurrencyDataManagerReference() : nullptr;
  const LevelDataAsset* level = levels ? levels->CurrentLevelData.get() : nullptr;
  if (!level || !currency) return;
  const double reward = level->CompletionCoinReward();
  if (!std::isfinite(reward) || reward <= 0) return;
  currency->AddCurrency(reward);
  _coinRewardPaid = reward;
}

void UICLevelCompleteMenu::CountUpReward() {
  Engine::TextLabel* label = _coinRewardText.get();
  if (!label) return;
  com::brenhal::core::TweenUtility::KillIfPlaying(countUp_, false);
  const double reward = _coinRewardPaid;
  label->set_text(CoinRewardText(0));
  // With nothing paid, the label stays at "+0" and no tween starts.
  if (reward <= 0) return;
  Engine::Ref<Engine::TextLabel> text = label;
  countUp_ = Engine::Tweens::To(0.0f, 1.0f, _durationForCoinCountUp, [text, reward](float t) {
               // Steps on the way show whole coins: a reward of 125 reads "+62" at t = 0.5. The
               // last step uses the reward itself instead of a product. The label is held by
               // reference and checked at each step, since it can go before the tween ends.
               if (Engine::TextLabel* l = text.get()) l->set_text(CoinRewardText(t >= 1.0f ? reward : std::floor(reward * t)));
             }).SetTarget(this);
}

void UICLevelCompleteMenu::AppearNextLevelButton() {
  Engine::Transform* button = _nextLevelButton.get();
  if (!button) return;
  // A second call (content binding and the canvas hook) restarts from where the first is.
  com::brenhal::core::TweenUtility::KillIfPlaying(appear_, false);
  appear_ = Engine::Tweens::Scale(button, {1, 1, 1}, kAppearDuration);
}

}  // namespace Game::Scripts
