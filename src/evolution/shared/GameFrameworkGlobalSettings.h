#pragma once
// The base of every framework's global settings asset: one switch that says whether the
// framework owning the asset is on. Loaded by name where it is used; read-only for the rest
// of the system.
#include "evolution/shared/GameFrameworkExecutionOrder.h"
#include "platform/content/DataAsset.h"

namespace GameFramework::Shared {

class GameFrameworkGlobalSettings : public Engine::DataAsset {
 public:
  // Settings are read before anything that depends on them (a data asset itself is never
  // walked per frame; the number is what the type declares for itself).
  static constexpr int kExecutionOrder = GameFrameworkExecutionOrder::EXECUTION_ORDER_GLOBAL_SETTINGS;

  bool IsGameFrameworkEnabled() const { return _enableGameFramework; }

  bool _enableGameFramework = false;

  template <class D>
  static void Describe(D& d) {
    d.Field("_enableGameFramework", &GameFrameworkGlobalSettings::_enableGameFramework);
  }

 protected:
  GameFrameworkGlobalSettings() = default;
};

}  // namespace GameFramework::Shared
