#pragma once
// Applies the bought upgrades to the player's stickman when the level scene comes up. It must
// be the first component of the player's object: its creation runs before the stats below it
// are created, and raises their base values (_baseStatValue) by the upgrade's share per level,
// so each stat starts full at its raised maximum; AdditionalStatValue, which only the stat
// writes, is left alone. A base read from a shared variable becomes a constant of the raised
// value on this stickman only, so the variable's other readers (the enemies) keep theirs.
// The damage stat's maximum is the player's combat damage: the combat controller reads its
// own _baseDamage rather than the stat, so the applier hands the maximum over, once the bases
// are raised and again at level start.
#include "flow/GameBehaviour.h"

namespace Project::Stat {
class StatComponent;
}

namespace Game::Scripts {

class PlayerUpgradeApplier : public GameBehaviour {
 public:
  // Of the base, per level bought; tuned with --balance (see README).
  float _damageIncreasePerLevel = 0.3f;
  float _healthIncreasePerLevel = 0.25f;

  // base * (1 + increasePerLevel * level), never below the base.
  static float RaisedBase(float base, float increasePerLevel, int level);

  bool Applied() const { return applied_; }

  template <class D>
  static void Describe(D& d) {
    d.Field("_damageIncreasePerLevel", &PlayerUpgradeApplier::_damageIncreasePerLevel);
    d.Field("_healthIncreasePerLevel", &PlayerUpgradeApplier::_healthIncreasePerLevel);
  }

 protected:
  void Awake() override;
  void OnLevelStarted() override;

 private:
  static void Raise(Project::Stat::StatComponent* stat, float increasePerLevel, int level);
  void HandDamageToCombat();
  bool applied_ = false;
};

}  // namespace Game::Scripts
