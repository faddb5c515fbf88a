#pragma once
// The player's currency and the lifetime total, in saved values, with change notifications.
// An addition saves both as one batch. Both stop at the largest finite double, so a total
// that grows for ever never becomes infinite.
#include <memory>

#include "core/saveddata/SavedData.h"
#include "platform/event/Event.h"
#include "platform/object/Component.h"

namespace Game::Scripts {

class CurrencyDataManager : public Engine::Behaviour {
 public:
  Engine::Event<double> OnCurrencyChangedEvent;
  Engine::Event<double> OnCurrencyEarnerOverLifeTimeChanged;

  // Creates the two saved values, once.
  void Initialize();
  void AddCurrency(double value);
  // Spends value if the balance allows it.
  bool DeductCurrency(double value);
  double Currency() const { return _currency ? _currency->GetData() : 0.0; }
  double CurrencyEarnedOverLifetime() const {
    return _currencyEarnedOverLifetime ? _currencyEarnedOverLifetime->GetData() : 0.0;
  }
  bool IsInitialized() const { return _isInitialized; }

 private:
  bool _isInitialized = false;
  std::unique_ptr<com::brenhal::core::SavedData<double>> _currency;
  std::unique_ptr<com::brenhal::core::SavedData<double>> _currencyEarnedOverLifetime;
};

}  // namespace Game::Scripts
