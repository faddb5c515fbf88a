/*
 * Raises the health and damage bases by their upgrade levels in Awake, then copies the damage
 * maximum to the combat controller. Raise multiplies the base the stat holds at that moment, so a
 * second pass would compound the upgrade; HandDamageToCombat only copies and can be repeated.
 */
#include "ui/game/PlayerUpgradeApplier.h"

#include <algorithm>
#include <cmath>

#include "combat/PlayerCombatController.h"
#include "combat/stat/DamageStatComponent.h"
#include "combat/stat/HealthStatComponent.h"
#include "platform/object/GameObject.h"
#include "ui/game/UpgradeLevels.h"

namespace Game::Scripts {

// A base of 100 with 0.25 per level at level 3 gives 175. A negative share or level counts as
// zero, and a result that overflows to infinity falls back to the base.
float PlayerUpgradeApplier::RaisedBase(float base, float increasePerLevel, int level) {
  const float raised = base * (1.0f + std::max(0.0f, increasePerLevel) * static_cast<float>(std::max(0, level)));
  return std::isfinite(raised) ? std::max(base, raised) : base;
}

void PlayerUpgradeApplier::Raise(Project::Stat::StatComponent* stat, float increasePerLevel, int level) {
  // At level 0 the stat is left untouched, so a base read from a shared variable goes on following
  // it.
  if (!stat || level <= 0) return;
  // Read before UseConstant is switched, while the base still comes from its original source.
  const float base = stat->BaseStatValue();
  stat->_baseStatValue.UseConstant = true;
  stat->_baseStatValue.ConstantValue = RaisedBase(base, increasePerLevel, level);
}

void PlayerUpgradeApplier::Awake() {
  GameBehaviour::Awake();
  Engine::GameObject* go = gameObject();
  auto* health = go->GetComponentInChildren<Project::Stat::HealthStatComponent>(true);
  auto* damage = go->GetComponentInChildren<Project::Stat::DamageStatComponent>(true);
  // A player without stats (a level that has no fight) has nothing to raise.
  if (!health && !damage) return;
  Raise(health, _healthIncreasePerLevel, UpgradeLevels::Level(UpgradeLevels::kHealthKey));
  Raise(damage, _damageIncreasePerLevel, UpgradeLevels::Level(UpgradeLevels::kDamageKey));
  applied_ = true;
  HandDamageToCombat();
}

void PlayerUpgradeApplier::OnLevelStarted() {
  GameBehaviour::OnLevelStarted();
  HandDamageToCombat();
}

void PlayerUpgradeApplier::HandDamageToCombat() {
  Engine::GameObject* go = gameObject();
  auto* damage = go->GetComponentInChildren<Project::Stat::DamageStatComponent>(true);
  auto* combat = go->GetComponentInChildren<PlayerCombatController>(true);
  if (damage && combat) combat->_baseDamage = damage->CurrentMaxStatValue();
}

}  // namespace Game::Scripts
