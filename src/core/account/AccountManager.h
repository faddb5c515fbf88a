#pragma once
// The toolkit's multi-currency wallet. Each currency of its settings has a balance saved
// under "AM_Currency_" + its enumName; a change of a balance moves the stored balance towards
// the target in steps of 0.0167 s of game time (a routine on this component), telling
// listeners of every step and of the end. The target is not saved: quitting mid-animation
// keeps the last stored step. How Instance is set follows instanceBehaviour (Singleton: the
// first one survives scene loads, a later one destroys its object). A selector outside the
// settings' list is reported in an error line and changes nothing. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/CoreEnums.h"
#include "core/account/AccountManagerCurrencyEnum.h"
#include "core/account/AccountManagerSettings.h"
#include "core/saveddata/SavedData.h"
#include "platform/event/Event.h"
#include "platform/object/Component.h"
#include "platform/routine/Routine.h"

namespace com::brenhal::core {

class AccountManager : public Engine::Behaviour {
 public:
  using ValueChangedState = CoreEnums::ValueChangedState;
  using BalanceListener = std::function<void(double, ValueChangedState)>;
  static constexpr float kAnimationStep = 0.0167f;

  // One currency's state: its saved balance, where a change is heading and its listeners.
  class CurrencyType {
   public:
    CurrencyType(std::string nameOfCurrency, double defaultCurrencyValue);

    Engine::Event<double, ValueChangedState> OnBalanceChangingEvent;
    Engine::Event<double, ValueChangedState> OnBalanceChangingEndEvent;

    const std::string& GetCurrencyName() const { return _nameOfCurrency; }
    double GetCurrentBalance() const { return _accountBalance.GetData(); }
    double GetTargetedBalance() const { return _targetedAccountBalance; }
    ValueChangedState GetBalanceState() const { return _balanceState; }
    // Sets the direction from the sign of amount and moves the target; starts nothing.
    void SetNewTargetForAccountBalance(double amount);
    bool IsAnimationRunning() const { return *isAnimationRunning; }
    // Moves the stored balance to the target over the duration, shaped by the curve (when it
    // has keys), then lands on the target exactly and raises the end notification.
    Engine::Routine AnimationForChangingAccountBalance(float animationDuration, Engine::AnimationCurve animationCurve);
    void InvokeOnBalanceChangingEvent(double amount, ValueChangedState balanceState);
    void InvokeOnBalanceChangeEndEvent(double amount, ValueChangedState balanceState);

   private:
    void SetNewBalance(double amount);

    std::string _nameOfCurrency;
    ValueChangedState _balanceState = ValueChangedState::VALUE_UNCHANGED;
    SavedData<double> _accountBalance;
    // Shared with the running animation's frame, which clears it however the routine ends
    // (an owner deactivated mid-change stops it), so a later change can start a new one.
    std::shared_ptr<bool> isAnimationRunning = std::make_shared<bool>(false);
    double _targetedAccountBalance = 0;
  };

  static inline Engine::Ref<AccountManager> Instance;

  CoreEnums::InstanceBehaviour instanceBehaviour = CoreEnums::InstanceBehaviour::UseAsReference;
  Engine::Ref<AccountManagerSettings> accountManagerSettings;

  // Adds amount (may be negative) to the target and animates towards it; a change made while
  // an animation runs only moves the target the running animation heads for.
  void AddBalance(double amount, AccountManagerCurrencyEnum currency);
  // Subtracts when the stored balance (which lags behind a running animation) allows it;
  // otherwise an error line "Insufficient Balance!!" and false.
  bool DeductBalance(double amount, AccountManagerCurrencyEnum currency);

  // Add a listener and tell it (and every listener already there) the stored balance at
  // once with VALUE_UNCHANGED. The token takes the listener off again.
  Engine::EventToken OnBalanceChangingEvent(BalanceListener listener, AccountManagerCurrencyEnum currency);
  Engine::EventToken OnBalanceChangingEndEvent(BalanceListener listener, AccountManagerCurrencyEnum currency);
  // Both, changing first; the tokens in that order.
  std::pair<Engine::EventToken, Engine::EventToken> OnBalanceChangeEvent(BalanceListener OnBalanceChanging,
                                                                         BalanceListener OnBalanceChangeEnd,
                                                                         AccountManagerCurrencyEnum currency);
  void RemoveBalanceChangingListener(Engine::EventToken token, AccountManagerCurrencyEnum currency);
  void RemoveBalanceChangingEndListener(Engine::EventToken token, AccountManagerCurrencyEnum currency);

  // The display name of the currency ("" for an unknown selector).
  std::string GetNameOfCurrency(AccountManagerCurrencyEnum currency) const;
  // The stored balance (0 for an unknown selector).
  double GetCurrentBalance(AccountManagerCurrencyEnum currency) const;

  const std::vector<std::unique_ptr<CurrencyType>>& CurrencyTypes() const { return currencyTypes; }
  // The currency's state, or null (with an error line) for an unknown selector.
  CurrencyType* FindCurrency(AccountManagerCurrencyEnum currency) const;

  template <class D>
  static void Describe(D& d) {
    d.Field("instanceBehaviour", &AccountManager::instanceBehaviour);
    d.Field("accountManagerSettings", &AccountManager::accountManagerSettings);
    d.Method("AddBalance", &AccountManager::AddBalance);
    d.Method("DeductBalance", &AccountManager::DeductBalanceFromContent);
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Initialization();
  // DeductBalance as content binds it (the result has nowhere to go there).
  void DeductBalanceFromContent(double amount, AccountManagerCurrencyEnum currency) { DeductBalance(amount, currency); }

  std::vector<std::unique_ptr<CurrencyType>> currencyTypes;
};

}  // namespace com::brenhal::core
