/*
 * Sells upgrade levels one at a time. The level is read from UpgradeLevels under the button's key
 * at each use, the price follows from it, and a purchase stores that level plus one.
 */
#include "ui/game/UIBUpgrade.h"

#include "core/TweenUtility.h"
#include "flow/GameManager.h"
#include "platform/log/Log.h"
#include "platform/tween/Tweens.h"
#include "ui/game/UICGameplayMenu.h"
#include "ui/game/UpgradeLevels.h"

namespace Game::Scripts {

int UIBUpgrade::Level() const { return _upgradeKey.empty() ? 0 : UpgradeLevels::Level(_upgradeKey); }

double UIBUpgrade::NextCost() const { return UpgradeLevels::Cost(Level(), _baseCost, _costIncreasePerLevel); }

void UIBUpgrade::OnEnable() {
  UIButton::OnEnable();
  Show();
}

void UIBUpgrade::Show() {
  if (Engine::TextLabel* label = _levelLabel.get()) label->set_text(_title + " Lv " + std::to_string(Level()));
  if (Engine::TextLabel* label = _costLabel.get())
    label->set_text(Level() >= _maxLevel ? std::string("MAX") : "COST " + UICGameplayMenu::CurrencyText(NextCost()));
}

bool UIBUpgrade::TryPurchase() {
  if (_upgradeKey.empty()) {
    Engine::Log::Warning("UIBUpgrade on '" + gameObject()->name() + "' has no _upgradeKey; nothing to buy");
    return false;
  }
  const int level = Level();
  if (level >= _maxLevel) return false;
  GameManager* gm = _gameManager.get();
  CurrencyDataManager* currency = gm ? gm->CurrencyDataManagerReference() : nullptr;
  // The price is taken before the level is saved, so a failed deduction leaves the level as it
  // was.
  if (!currency || !currency->DeductCurrency(NextCost())) return false;
  UpgradeLevels::SetLevel(_upgradeKey, level + 1);
  return true;
}

void UIBUpgrade::OnButtonClick() {
  // A refusal timer still running would redraw the price too early and cut a newer refusal message
  // short.
  com::brenhal::core::TweenUtility::KillIfPlaying(refusal_, false);
  // TryPurchase also returns false at the top level; the second test keeps "MAX" on the label
  // there instead of the refusal text.
  if (TryPurchase() || Level() >= _maxLevel) {
    Show();
    return;
  }
  if (Engine::TextLabel* label = _costLabel.get()) label->set_text(kRefusedText);
  refusal_ = Engine::Tweens::DelayedCall(_durationForRefusal, [this] { Show(); }, /*ignoreTimeScale=*/true).SetTarget(this);
}

}  // namespace Game::Scripts
