#include "flow/CurrencyDataManager.h"

namespace Game::Scripts {

void CurrencyDataManager::Initialize() {
  if (_isInitialized) return;
  using com::brenhal::core::SavedData;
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
  _currency->SetData(_currency->GetData() + value);
  _currencyEarnedOverLifetime->SetData(_currencyEarnedOverLifetime->GetData() + value);
}

bool CurrencyDataManager::DeductCurrency(double value) {
  if (!_isInitialized) return false;
  const double balance = _currency->GetData();
  if (value > balance) return false;
  _currency->SetData(balance - value);
  return true;
}

}  // namespace Game::Scripts
