/*
 * Keeps a spendable balance and a running total of earnings, and forwards changes of either to its
 * events. Initialize must come first: until then additions do nothing and deductions are refused.
 * Deductions touch the balance alone, so the lifetime total is unaffected by spending.
 */
#include "flow/CurrencyDataManager.h"

#include <cmath>
#include <limits>

#include "platform/prefs/PrefsBatch.h"

namespace Game::Scripts {
namespace {

// A sum past the largest double stops there instead of becoming infinite.
double SaturatingSum(double a, double b) {
  const double sum = a + b;
  // Only an overflow of two finite inputs is clamped, so 1.7e308 + 1.7e308 gives the largest
  // double with the sum's sign. An infinity or NaN already in an input passes through.
  if (std::isfinite(sum) || !std::isfinite(a) || !std::isfinite(b)) return sum;
  return std::copysign(std::numeric_limits<double>::max(), sum);
}

}  // namespace

void CurrencyDataManager::Initialize() {
  if (_isInitialized) return;
  using com::brenhal::core::SavedData;
  Engine::PrefsBatch batch;
  _currencyEarnedOverLifetime = std::make_unique<SavedData<double>>("CURRENCY_EARNED_OVER_LIFETIME", 0.0, [this](double v) {
    if (OnCurrencyEarnerOverLifeTimeChanged.HasListeners()) OnCurrencyEarnerOverLifeTimeChanged.Invoke(v);
  });
  _currency = std::make_unique<SavedData<double>>("CURRENCY", 0.0, [this](double v) {
    if (OnCurrencyChangedEvent.HasListeners()) OnCurrencyChangedEvent.Invoke(v);
  });
  _isInitialized = true;
}

void CurrencyDataManager::AddCurrency(double value) {
  if (!_isInitialized) return;
  // The balance and its lifetime total are saved together.
  Engine::PrefsBatch batch;
  _currency->SetData(SaturatingSum(_currency->GetData(), value));
  _currencyEarnedOverLifetime->SetData(SaturatingSum(_currencyEarnedOverLifetime->GetData(), value));
}

bool CurrencyDataManager::DeductCurrency(double value) {
  if (!_isInitialized) return false;
  const double balance = _currency->GetData();
  // Spending the whole balance is allowed: 50 from 50 leaves 0, while 51 is refused and nothing is
  // saved.
  if (value > balance) return false;
  _currency->SetData(balance - value);
  return true;
}

}  // namespace Game::Scripts
