/*
 * Keeps a balance per configured currency and moves it to new amounts in steps. Awake builds
 * currencyTypes from the settings; AddBalance and DeductBalance shift a currency's target, and a
 * coroutine walks the stored balance towards it, raising the changing event on each step and the
 * end event when it finishes. Currencies are found by their position in the settings list, so that
 * list must keep its order and length while the manager lives.
 */
#include "core/account/AccountManager.h"

#include "platform/log/Log.h"
#include "platform/object/GameObject.h"

namespace com::brenhal::core {

namespace {

using ValueChangedState = CoreEnums::ValueChangedState;

ValueChangedState StateOf(double amount) {
  if (amount == 0) return ValueChangedState::VALUE_UNCHANGED;
  return amount > 0 ? ValueChangedState::VALUE_INCREASED : ValueChangedState::VALUE_DECREASED;
}

// Clears the running flag when the animation's frame goes, finished or stopped.
struct RunningFlag {
  // Shared with the currency, so the destructor can still write the flag if the coroutine's frame
  // outlives the currency.
  std::shared_ptr<bool> flag;
  explicit RunningFlag(std::shared_ptr<bool> f) : flag(std::move(f)) { *flag = true; }
  // A copy would clear the flag at its own end, while the animation was still running.
  RunningFlag(const RunningFlag&) = delete;
  RunningFlag& operator=(const RunningFlag&) = delete;
  ~RunningFlag() { *flag = false; }
};

}  // namespace

// --- CurrencyType -----------------------------------------------------------------------

AccountManager::CurrencyType::CurrencyType(std::string nameOfCurrency, double defaultCurrencyValue)
    : _nameOfCurrency(std::move(nameOfCurrency)),
      _accountBalance("AM_Currency_" + _nameOfCurrency, defaultCurrencyValue),
      _targetedAccountBalance(_accountBalance.GetData()) {}

// Amounts add up in the target while the state follows the newest one: +50 and then -20 on 100
// give a target of 130 and VALUE_DECREASED.
void AccountManager::CurrencyType::SetNewTargetForAccountBalance(double amount) {
  _balanceState = StateOf(amount);
  _targetedAccountBalance += amount;
}

Engine::Routine AccountManager::CurrencyType::AnimationForChangingAccountBalance(float animationDuration,
                                                                                 Engine::AnimationCurve animationCurve) {
  // Held in the coroutine's frame, so the flag also falls when the routine is stopped during a
  // wait.
  RunningFlag running(isAnimationRunning);
  float remaining = animationDuration;
  // A duration of 0 or less skips the loop, and the balance goes straight to the target.
  while (remaining > 0) {
    float t = 1.0f - remaining / animationDuration;
    if (animationCurve.length() > 0) t = animationCurve.Evaluate(t);
    const double balance = GetCurrentBalance();
    // t is a share of the gap still left, not of the whole change. Without a curve, from 100 to
    // 200, t = 0.25 gives 125 and a following t = 0.5 gives 162.5. The target is read again on
    // each step, so amounts added meanwhile are taken in.
    SetNewBalance(balance + (_targetedAccountBalance - balance) * t);
    co_await Engine::Seconds{kAnimationStep};
    remaining -= kAnimationStep;
  }
  // The last step has t below 1 when no curve is set, so the exact target is written here,
  // including any amount added during the last wait.
  SetNewBalance(_targetedAccountBalance);
  InvokeOnBalanceChangeEndEvent(_targetedAccountBalance, _balanceState);
}

void AccountManager::CurrencyType::InvokeOnBalanceChangingEvent(double amount, ValueChangedState balanceState) {
  if (OnBalanceChangingEvent.HasListeners()) OnBalanceChangingEvent.Invoke(amount, balanceState);
}

void AccountManager::CurrencyType::InvokeOnBalanceChangeEndEvent(double amount, ValueChangedState balanceState) {
  if (OnBalanceChangingEndEvent.HasListeners()) OnBalanceChangingEndEvent.Invoke(amount, balanceState);
}

void AccountManager::CurrencyType::SetNewBalance(double amount) {
  // Stored before the event, so a listener that asks for the current balance gets the new one.
  _accountBalance.SetData(amount);
  InvokeOnBalanceChangingEvent(amount, _balanceState);
}

// --- AccountManager ---------------------------------------------------------------------

void AccountManager::Awake() { Initialization(); }

void AccountManager::OnDestroy() {
  // A duplicate that destroys itself must not clear the reference to the surviving instance.
  if (Instance.get() == this) Instance.reset();
}

void AccountManager::Initialization() {
  switch (instanceBehaviour) {
    case CoreEnums::InstanceBehaviour::Singleton:
      // The first singleton wins and survives scene loads; a later one removes its whole object
      // and returns before building any currencies.
      if (!Instance) {
        Instance = this;
        Engine::GameObject::DontDestroyOnLoad(gameObject());
      } else {
        Engine::GameObject::Destroy(gameObject());
        return;
      }
      break;
    case CoreEnums::InstanceBehaviour::CashedAsInstance:
      // Here the latest instance takes over, unlike the singleton case, and it is not kept across
      // scene loads.
      Instance = this;
      break;
    case CoreEnums::InstanceBehaviour::UseAsReference:
      break;
  }
  const AccountManagerSettings* settings = accountManagerSettings.get();
  if (!settings) {
    Engine::Log::Error("AccountManager on " + gameObject()->name() + " has no accountManagerSettings: no currencies");
    return;
  }
  currencyTypes.clear();
  for (const auto& info : settings->listOfCurrencyInfos) {
    // Held by pointer, each currency keeps its address while the vector grows.
    currencyTypes.push_back(std::make_unique<CurrencyType>(info.enumName, info.currencydefaultAmount));
  }
}

AccountManager::CurrencyType* AccountManager::FindCurrency(AccountManagerCurrencyEnum currency) const {
  const auto index = static_cast<std::int32_t>(currency);
  // The negative test comes first because the cast to an unsigned size would turn -1 into a huge
  // index. With 2 currencies, 0 and 1 are valid.
  if (index < 0 || static_cast<std::size_t>(index) >= currencyTypes.size()) {
    Engine::Log::Error("AccountManager: no currency " + std::to_string(index) + " (there are " +
                       std::to_string(currencyTypes.size()) + ")");
    return nullptr;
  }
  return currencyTypes[static_cast<std::size_t>(index)].get();
}

void AccountManager::AddBalance(double amount, AccountManagerCurrencyEnum currency) {
  CurrencyType* type = FindCurrency(currency);
  if (!type) return;
  type->SetNewTargetForAccountBalance(amount);
  // The running animation picks up the new target by itself; a second one would write the same
  // balance in competition with it. The time left is not extended.
  if (type->IsAnimationRunning()) return;
  // Settings and currency list were made together, in the same order.
  const auto& info = accountManagerSettings->listOfCurrencyInfos[static_cast<std::size_t>(currency)];
  StartRoutine(type->AnimationForChangingAccountBalance(info.currencyAnimationDuration, info.animationCurve));
}

bool AccountManager::DeductBalance(double amount, AccountManagerCurrencyEnum currency) {
  CurrencyType* type = FindCurrency(currency);
  if (!type) return false;
  // Spending the whole balance is allowed: 50 from 50 passes, 51 is refused and nothing changes.
  if (type->GetCurrentBalance() - amount >= 0) {
    AddBalance(-amount, currency);
    return true;
  }
  Engine::Log::Error("Insufficient Balance!!");
  return false;
}

Engine::EventToken AccountManager::OnBalanceChangingEvent(BalanceListener listener, AccountManagerCurrencyEnum currency) {
  CurrencyType* type = FindCurrency(currency);
  // Token 0 means that nothing was added; the remove methods ignore it.
  if (!type || !listener) return 0;
  const Engine::EventToken token = type->OnBalanceChangingEvent.Add(std::move(listener));
  // Tells the new listener the balance without waiting for a change. The event is raised as a
  // whole, so listeners added earlier hear it again too.
  type->InvokeOnBalanceChangingEvent(type->GetCurrentBalance(), ValueChangedState::VALUE_UNCHANGED);
  return token;
}

Engine::EventToken AccountManager::OnBalanceChangingEndEvent(BalanceListener listener,
                                                             AccountManagerCurrencyEnum currency) {
  CurrencyType* type = FindCurrency(currency);
  if (!type || !listener) return 0;
  const Engine::EventToken token = type->OnBalanceChangingEndEvent.Add(std::move(listener));
  // Also raised at once, even if an animation is still under way, and then with the balance
  // reached so far.
  type->InvokeOnBalanceChangeEndEvent(type->GetCurrentBalance(), ValueChangedState::VALUE_UNCHANGED);
  return token;
}

std::pair<Engine::EventToken, Engine::EventToken> AccountManager::OnBalanceChangeEvent(
    BalanceListener OnBalanceChanging, BalanceListener OnBalanceChangeEnd, AccountManagerCurrencyEnum currency) {
  // Registered first, so the changing listener gets its initial report before the end listener
  // does. Either token can be 0 on its own when its listener is empty.
  const Engine::EventToken changing = OnBalanceChangingEvent(std::move(OnBalanceChanging), currency);
  return {changing, OnBalanceChangingEndEvent(std::move(OnBalanceChangeEnd), currency)};
}

void AccountManager::RemoveBalanceChangingListener(Engine::EventToken token, AccountManagerCurrencyEnum currency) {
  if (CurrencyType* type = FindCurrency(currency); type && token != 0) type->OnBalanceChangingEvent.Remove(token);
}

void AccountManager::RemoveBalanceChangingEndListener(Engine::EventToken token, AccountManagerCurrencyEnum currency) {
  if (CurrencyType* type = FindCurrency(currency); type && token != 0) type->OnBalanceChangingEndEvent.Remove(token);
}

std::string AccountManager::GetNameOfCurrency(AccountManagerCurrencyEnum currency) const {
  // FindCurrency serves as the range check for the settings lookup below.
  if (!FindCurrency(currency)) return "";
  return accountManagerSettings->listOfCurrencyInfos[static_cast<std::size_t>(currency)].currencyName;
}

double AccountManager::GetCurrentBalance(AccountManagerCurrencyEnum currency) const {
  const CurrencyType* type = FindCurrency(currency);
  // An unknown currency reads as 0, like an empty account; only the logged error tells them apart.
  return type ? type->GetCurrentBalance() : 0.0;
}

}  // namespace com::brenhal::core
