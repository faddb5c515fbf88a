/*
 * Forwards start and stop to the two boost controllers and answers whether each boost is active.
 * Each reference is tested separately, so a missing booster does not keep the other from working.
 */
#include "services/monetization/GlobalMonetizationStateController.h"

namespace com::brenhal::gameplay::service {

void GlobalMonetizationStateController::StartMonetization() {
  if (UIMonetizationController* coin = earningBooster.get()) coin->StartMonetizationController();
  if (UIMonetizationController* water = waterPowerBooster.get()) water->StartMonetizationController();
}

void GlobalMonetizationStateController::StopMonetization() {
  if (UIMonetizationController* coin = earningBooster.get()) coin->StopMonetizationController();
  if (UIMonetizationController* water = waterPowerBooster.get()) water->StopMonetizationController();
}

// The answer comes from the booster's stored active flag, not from whether its timer is running,
// so it can be true before StartMonetization. A missing booster counts as inactive.
bool GlobalMonetizationStateController::IsCoinEarnBoostEnabled() const {
  const UIMonetizationController* coin = earningBooster.get();
  return coin && coin->IsMonetizationActive();
}

bool GlobalMonetizationStateController::IsWaterBoostEnabled() const {
  const UIMonetizationController* water = waterPowerBooster.get();
  return water && water->IsMonetizationActive();
}

}  // namespace com::brenhal::gameplay::service
