#pragma once
// The two upgrades a player buys on the main menu, damage and health: their saved levels
// (0 before the first purchase) in the preference store under keys of their own, and the
// price of the next level, which rises by a step per level bought. Main thread only.
#include <string>

namespace Game::Scripts {

class UpgradeLevels {
 public:
  static constexpr const char* kDamageKey = "UPGRADE_DAMAGE_LEVEL";
  static constexpr const char* kHealthKey = "UPGRADE_HEALTH_LEVEL";

  // The saved level under key; a negative saved level (a hand-edited store) reads as 0.
  static int Level(const std::string& key);
  static void SetLevel(const std::string& key, int level);
  // What the level after `level` costs: baseCost + level * costIncreasePerLevel.
  static double Cost(int level, double baseCost, double costIncreasePerLevel);
};

}  // namespace Game::Scripts
