/*
 * Reads, writes and prices upgrade levels over SavedData, flooring the level at 0 on each path, so
 * a negative one is never stored and costs just baseCost.
 */
#include "ui/game/UpgradeLevels.h"

#include <algorithm>

#include "core/saveddata/SavedData.h"

namespace Game::Scripts {

int UpgradeLevels::Level(const std::string& key) {
  return std::max(0, com::brenhal::core::SavedData<int>(key, 0).GetData());
}

void UpgradeLevels::SetLevel(const std::string& key, int level) {
  com::brenhal::core::SavedData<int>(key, 0).SetData(std::max(0, level));
}

double UpgradeLevels::Cost(int level, double baseCost, double costIncreasePerLevel) {
  return baseCost + static_cast<double>(std::max(0, level)) * costIncreasePerLevel;
}

}  // namespace Game::Scripts
