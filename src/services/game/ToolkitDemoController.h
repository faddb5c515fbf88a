#pragma once
// The toolkit demo scene's glue: pays the player a little cash now and then (twice as much
// while the coin boost won from a rewarded ad is active), now and then a gem, and shows both
// balances as they animate, in the toolkit's compact currency text ("CASH 1.50K"), popping
// the cash label with a transform animation at the end of each change. It starts the
// monetization timers when the scene starts and stops them when it goes. One line per
// finished balance change and per boost start and end goes to the log, so a headless run
// shows what happened. It also shows the device manager's aspect class. Main thread only.
#include <string>

#include "core/account/AccountManager.h"
#include "core/animator/TransformAnimatorAsset.h"
#include "platform/object/Component.h"
#include "platform/routine/Routine.h"
#include "platform/text/TextLabel.h"
#include "services/monetization/GlobalMonetizationStateController.h"

namespace Game::Scripts {

class ToolkitDemoController : public Engine::Behaviour {
 public:
  static constexpr com::brenhal::core::AccountManagerCurrencyEnum kCash = com::brenhal::core::AccountManagerCurrencyEnum::DEFAULT;
  static constexpr com::brenhal::core::AccountManagerCurrencyEnum kGems{1};

  Engine::Ref<com::brenhal::core::AccountManager> _accountManager;
  Engine::Ref<com::brenhal::gameplay::service::GlobalMonetizationStateController> _monetization;
  Engine::Ref<Engine::TextLabel> _cashLabel;
  Engine::Ref<Engine::TextLabel> _gemsLabel;
  Engine::Ref<com::brenhal::core::TransformAnimatorAsset> _balancePop;
  Engine::Ref<Engine::TextLabel> _deviceLabel;
  float _earnInterval = 1.5f;  // seconds of game time between payments
  double _earnAmount = 250;    // cash per payment without the boost
  int _gemEvery = 3;           // a gem every this many payments

  // Bound to the coin boost's start and end in content.
  void OnBoostStarted();
  void OnBoostEnded();

  // "CASH 1.50K", "GEMS 12": the labels' texts for a balance.
  static std::string CashText(double balance);
  static std::string GemsText(double balance);
  // "DEVICE 9:16 (1.78)": the device manager's aspect class and factor.
  static std::string DeviceText();

  template <class D>
  static void Describe(D& d) {
    d.Field("_accountManager", &ToolkitDemoController::_accountManager);
    d.Field("_monetization", &ToolkitDemoController::_monetization);
    d.Field("_cashLabel", &ToolkitDemoController::_cashLabel);
    d.Field("_gemsLabel", &ToolkitDemoController::_gemsLabel);
    d.Field("_balancePop", &ToolkitDemoController::_balancePop);
    d.Field("_deviceLabel", &ToolkitDemoController::_deviceLabel);
    d.Field("_earnInterval", &ToolkitDemoController::_earnInterval);
    d.Field("_earnAmount", &ToolkitDemoController::_earnAmount);
    d.Field("_gemEvery", &ToolkitDemoController::_gemEvery);
    d.Method("OnBoostStarted", &ToolkitDemoController::OnBoostStarted);
    d.Method("OnBoostEnded", &ToolkitDemoController::OnBoostEnded);
  }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool BoostActive() const;
  Engine::Routine Earn();

  Engine::EventToken _cashChanging = 0, _cashEnd = 0, _gemsChanging = 0, _gemsEnd = 0;
  bool _boostAnnounced = false;
};

}  // namespace Game::Scripts
