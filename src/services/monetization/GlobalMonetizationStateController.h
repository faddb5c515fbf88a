#pragma once
// The application's two boosts (coins earned, water power) and whether each is active. The
// first controller becomes Instance and survives scene loads; a later one destroys its
// object. Main thread only.
#include "platform/object/SingletonBehaviour.h"
#include "services/monetization/UIMonetizationController.h"

namespace com::brenhal::gameplay::service {

class GlobalMonetizationStateController : public Engine::SingletonBehaviour<GlobalMonetizationStateController> {
 public:
  static constexpr const char* kSingletonName = "GlobalMonetizationStateController";

  Engine::Ref<UIMonetizationController> earningBooster;
  Engine::Ref<UIMonetizationController> waterPowerBooster;

  // Both timers, the coin boost first.
  void StartMonetization();
  void StopMonetization();
  bool IsCoinEarnBoostEnabled() const;
  bool IsWaterBoostEnabled() const;

  template <class D>
  static void Describe(D& d) {
    d.Field("earningBooster", &GlobalMonetizationStateController::earningBooster);
    d.Field("waterPowerBooster", &GlobalMonetizationStateController::waterPowerBooster);
    d.Method("StartMonetization", &GlobalMonetizationStateController::StartMonetization);
    d.Method("StopMonetization", &GlobalMonetizationStateController::StopMonetization);
  }
};

}  // namespace com::brenhal::gameplay::service
