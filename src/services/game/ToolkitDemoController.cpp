/*
 * Drives the demo scene from Start: it fills the device label, subscribes to the cash and gem
 * balances, starts the monetization timers and then the Earn routine. Earn only adds to the
 * account balances; the labels, log lines and cash pop follow from the account manager's
 * callbacks. OnDestroy takes the four subscriptions back and stops the timers.
 */
#include "services/game/ToolkitDemoController.h"

#include "core/formatting/MathFunction.h"
#include "platform/log/Log.h"
#include "core/formatting/NumberFormat.h"
#include "services/device/DeviceInfoManager.h"
#include "services/monetization/GlobalMonetizationStateController.h"

namespace Game::Scripts {

using com::brenhal::core::AccountManager;
using com::brenhal::core::MathFunction;
using State = com::brenhal::core::CoreEnums::ValueChangedState;

std::string ToolkitDemoController::CashText(double balance) {
  return "CASH " + MathFunction::GetCurrencyInFormat(balance);
}

std::string ToolkitDemoController::GemsText(double balance) {
  return "GEMS " + MathFunction::GetCurrencyInFormatInNonDecimal(balance);
}

// Without a DeviceInfoManager instance the static functions supply the factor and its class
// instead, so the label can still be filled. A factor of 1.777 is shown as 1.78.
std::string ToolkitDemoController::DeviceText() {
  using com::brenhal::gameplay::service::DeviceInfoManager;
  const DeviceInfoManager* device = DeviceInfoManager::Instance.get();
  const float factor = device ? device->GetAspectRatioFactor() : DeviceInfoManager::CurrentAspectFactor();
  const auto aspectClass = device ? device->GetAspectClass() : DeviceInfoManager::ClassOf(factor);
  return std::string("DEVICE ") + DeviceInfoManager::AspectClassName(aspectClass) + " (" +
         com::brenhal::core::NumberFormat::Fixed(factor, 2) + ")";
}

void ToolkitDemoController::Start() {
  if (Engine::TextLabel* label = _deviceLabel.get()) {
    label->set_text(DeviceText());
    Engine::Log::Info("ToolkitDemo: " + label->text());
  }
  AccountManager* accounts = _accountManager.get();
  // Returning here also leaves the monetization timers and the payments unstarted, since both come
  // after the subscriptions.
  if (!accounts) {
    Engine::Log::Error("ToolkitDemoController: no _accountManager; the balances are not shown");
    return;
  }
  auto show = [](const Engine::Ref<Engine::TextLabel>& label, std::string text) {
    if (Engine::TextLabel* l = label.get()) l->set_text(std::move(text));
  };
  // The callbacks capture this directly, so each token is kept for OnDestroy to remove. Their
  // labels are looked up at each call, so a label that has gone is simply skipped.
  _cashChanging = accounts->OnBalanceChangingEvent(
      [this, show](double v, State) { show(_cashLabel, CashText(v)); }, kCash);
  _gemsChanging = accounts->OnBalanceChangingEvent(
      [this, show](double v, State) { show(_gemsLabel, GemsText(v)); }, kGems);
  // The registration itself reports the balance with no change; only real changes are logged.
  _cashEnd = accounts->OnBalanceChangingEndEvent(
      [this](double v, State s) {
        if (s == State::VALUE_UNCHANGED) return;
        Engine::Log::Info("ToolkitDemo: cash balance " + MathFunction::GetCurrencyInFormat(v));
        com::brenhal::core::TransformAnimatorAsset* pop = _balancePop.get();
        Engine::TextLabel* label = _cashLabel.get();
        // No new pop starts while the label is still animating, so changes that end close together
        // do not stack animations on one transform.
        if (pop && label && !pop->IsAnyTransformAlreadyAnimating({label->transform()})) pop->DoAnimate({label->transform()});
      },
      kCash);
  _gemsEnd = accounts->OnBalanceChangingEndEvent(
      [](double v, State s) {
        if (s != State::VALUE_UNCHANGED) Engine::Log::Info("ToolkitDemo: gems balance " + MathFunction::GetCurrencyInFormatInNonDecimal(v));
      },
      kGems);
  if (auto* monetization = _monetization.get()) monetization->StartMonetization();
  // Payments begin after the subscriptions are in place, so the first one is already shown and
  // logged.
  StartRoutine(Earn());
}

// Each token goes back with the currency it was registered under. The account manager may already
// be gone, in which case there is nothing to remove, but the timers are still stopped.
void ToolkitDemoController::OnDestroy() {
  if (AccountManager* accounts = _accountManager.get()) {
    accounts->RemoveBalanceChangingListener(_cashChanging, kCash);
    accounts->RemoveBalanceChangingListener(_gemsChanging, kGems);
    accounts->RemoveBalanceChangingEndListener(_cashEnd, kCash);
    accounts->RemoveBalanceChangingEndListener(_gemsEnd, kGems);
  }
  if (auto* monetization = _monetization.get()) monetization->StopMonetization();
}

// A missing monetization controller counts as no boost, so payments stay at the plain amount.
bool ToolkitDemoController::BoostActive() const {
  const auto* monetization = _monetization.get();
  return monetization && monetization->IsCoinEarnBoostEnabled();
}

void ToolkitDemoController::OnBoostStarted() {
  // The timer announces a boost again each time its countdown begins; one line is enough.
  if (_boostAnnounced) return;
  _boostAnnounced = true;
  Engine::Log::Info("ToolkitDemo: coin boost active, payments doubled");
}

// Clearing the flag lets the next boost be announced again.
void ToolkitDemoController::OnBoostEnded() {
  _boostAnnounced = false;
  Engine::Log::Info("ToolkitDemo: coin boost ended");
}

Engine::Routine ToolkitDemoController::Earn() {
  int payments = 0;
  while (true) {
    co_await Engine::Seconds{_earnInterval};
    // Looked up again after each wait, because the manager may have gone in the meantime; the
    // routine then ends.
    AccountManager* accounts = _accountManager.get();
    if (!accounts) co_return;
    // The boost is checked at the moment of payment: with the default amount, 250 is paid without
    // it and 500 with it.
    accounts->AddBalance(BoostActive() ? _earnAmount * 2 : _earnAmount, kCash);
    // The test for a positive _gemEvery comes first and keeps the remainder from dividing by zero;
    // zero or less means no gems. With 3, payments 3, 6 and 9 each bring one.
    if (_gemEvery > 0 && ++payments % _gemEvery == 0) accounts->AddBalance(1, kGems);
  }
}

}  // namespace Game::Scripts
