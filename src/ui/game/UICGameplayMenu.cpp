/*
 * Runs the in-level canvas from level events: start shows it, complete and failed hide it.
 * Enabling the canvas fills the labels, subscribes to currency changes, sizes the merge board and
 * then shows it; disabling or destroying it ends the subscription. Separately, FillProgression
 * animates the bar, and a full bar schedules the level-complete event, which comes back here and
 * hides the canvas.
 */
#include "ui/game/UICGameplayMenu.h"

#include <climits>
#include <cmath>

#include "core/TweenUtility.h"
#include "flow/GameManager.h"
#include "flow/LevelDataAsset.h"
#include "merge/game/UICMergeBoardMenu.h"
#include "platform/text/TextLabel.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace Game::Scripts {

std::string UICGameplayMenu::LevelText(int levelNumber) {
  return std::string("LEVEL : ") + (levelNumber < 10 ? "0" : "") + std::to_string(levelNumber);
}

std::string UICGameplayMenu::CurrencyText(double value) {
  // NaN compares false with both bounds below, so it would slip past them to the cast, which is
  // undefined for values that do not fit an int.
  if (std::isnan(value)) return "0";
  if (value >= static_cast<double>(INT_MAX)) return std::to_string(INT_MAX);
  if (value <= static_cast<double>(INT_MIN)) return std::to_string(INT_MIN);
  return std::to_string(static_cast<int>(value));
}

void UICGameplayMenu::OnLevelStarted() {
  UIElement::OnLevelStarted();
  SetCanvasVisibility(true);
}

void UICGameplayMenu::OnLevelComplete() {
  UIElement::OnLevelComplete();
  SetCanvasVisibility(false);
}

void UICGameplayMenu::OnLevelFailed() {
  UIElement::OnLevelFailed();
  SetCanvasVisibility(false);
}

void UICGameplayMenu::OnCanvasEnabled() {
  GameManager* gm = _gameManager.get();
  if (!gm) return;
  if (Engine::TextLabel* label = _levelIndicatorText.get())
    if (LevelDataManager* data = gm->LevelDataManagerReference())
      label->set_text(LevelText(data->GetIncrementalSceneIndex()));
  if (CurrencyDataManager* currency = gm->CurrencyDataManagerReference()) {
    OnCurrentChanged(currency->Currency());
    // A subscription already held is kept: enabling twice with no disable between must not add a
    // second handler, whose token would overwrite the first and leave that one impossible to
    // remove.
    if (!currencyManager_.get()) {
      currencyToken_ = currency->OnCurrencyChangedEvent.Add([this](double v) { OnCurrentChanged(v); });
      currencyManager_ = currency;
    }
  }
  UICMergeBoardMenu* boardMenu = _mergeBoardMenu.get();
  if (!boardMenu) return;
  if (ActionMergeBoard* board = boardMenu->ActionMergeBoardReference()) {
    LevelDataManager* data = gm->LevelDataManagerReference();
    // The cast gives null for level data of another type, and the board then keeps the size it
    // has.
    if (auto* level = data ? dynamic_cast<GameLevelData*>(data->CurrentLevelData.get()) : nullptr)
      board->ChangeSizeOfMergeBoard(level->SizeOfMergeBoard());
  }
  boardMenu->SetCanvasVisibility(true);
}

void UICGameplayMenu::OnCanvasDisabled() {
  StopListeningToCurrency();
  if (UICMergeBoardMenu* boardMenu = _mergeBoardMenu.get()) boardMenu->SetCanvasVisibility(false);
}

void UICGameplayMenu::OnDestroy() {
  StopListeningToCurrency();
  UIElement::OnDestroy();
}

void UICGameplayMenu::StopListeningToCurrency() {
  if (CurrencyDataManager* currency = currencyManager_.get()) currency->OnCurrencyChangedEvent.Remove(currencyToken_);
  // After the reset, a second call, such as OnDestroy following OnCanvasDisabled, finds no manager
  // and removes nothing.
  currencyManager_.reset();
}

void UICGameplayMenu::OnCurrentChanged(double value) {
  if (Engine::TextLabel* label = _gemIndicatorText.get()) label->set_text(CurrencyText(value));
}

void UICGameplayMenu::FillProgression(float value) {
  Engine::UI::Image* bar = _levelProgression.get();
  const float from = bar ? bar->fillAmount() : 0.0f;
  com::brenhal::core::TweenUtility::KillIfPlaying(_tweenForFillingProgressbar, false);
  Engine::Ref<GameManager> gm = _gameManager;
  _tweenForFillingProgressbar = Engine::Tweens::To(from, value, kFillDuration, [this, gm](float v) {
                                  if (Engine::UI::Image* image = _levelProgression.get()) image->set_fillAmount(v);
                                  // A fill from 0.4 to 0.8 ends without completing the level. The
                                  // delayed call captures the manager's reference and not this
                                  // menu, so it does not touch the menu if that has gone in the
                                  // meantime.
                                  if (v == 1.0f)
                                    Engine::Tweens::DelayedCall(kDelayBeforeLevelComplete, [gm] {
                                      if (GameManager* manager = gm.get())
                                        if (auto* complete = manager->OnLevelCompleteEvent()) complete->Raise();
                                    });
                                }).SetTarget(this);
}

}  // namespace Game::Scripts
