#pragma once
// A main-menu button that buys the next level of one upgrade (damage or health, by its saved
// key). Its labels show the upgrade and its level ("DAMAGE Lv 2") and the next level's price
// ("COST 250"). A tap spends the price through the currency manager's DeductCurrency and saves
// the new level; a balance too small changes nothing and the price label says so ("NOT
// ENOUGH COINS") for a moment. At _maxLevel the price label reads "MAX" and taps do nothing.
#include <string>

#include "platform/text/TextLabel.h"
#include "platform/tween/Tween.h"
#include "ui/UIButton.h"

namespace Game::Scripts {

class UIBUpgrade : public Project::UI::UIButton {
 public:
  static constexpr const char* kRefusedText = "NOT ENOUGH COINS";

  std::string _upgradeKey;  // UpgradeLevels::kDamageKey or kHealthKey
  std::string _title = "UPGRADE";
  double _baseCost = 100;
  double _costIncreasePerLevel = 100;
  int _maxLevel = 20;
  float _durationForRefusal = 1.5f;
  Engine::Ref<Engine::TextLabel> _levelLabel;
  Engine::Ref<Engine::TextLabel> _costLabel;

  int Level() const;
  double NextCost() const;
  // Buys the next level when the balance allows; false (and nothing changed) otherwise.
  bool TryPurchase();

  template <class D>
  static void Describe(D& d) {
    d.Field("_upgradeKey", &UIBUpgrade::_upgradeKey);
    d.Field("_title", &UIBUpgrade::_title);
    d.Field("_baseCost", &UIBUpgrade::_baseCost);
    d.Field("_costIncreasePerLevel", &UIBUpgrade::_costIncreasePerLevel);
    d.Field("_maxLevel", &UIBUpgrade::_maxLevel);
    d.Field("_durationForRefusal", &UIBUpgrade::_durationForRefusal);
    d.Field("_levelLabel", &UIBUpgrade::_levelLabel);
    d.Field("_costLabel", &UIBUpgrade::_costLabel);
  }

 protected:
  void OnEnable() override;
  void OnButtonClick() override;

 private:
  void Show();
  Engine::Tween refusal_;
};

}  // namespace Game::Scripts
