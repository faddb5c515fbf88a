#pragma once
// Selects a currency of the account manager: its value is the index into the settings'
// list of currencies. The toolkit names DEFAULT (0); a game names one value per currency,
// in list order, as constants of its own (constexpr AccountManagerCurrencyEnum kGems{1}).
#include <cstdint>

namespace com::brenhal::core {

enum class AccountManagerCurrencyEnum : std::int32_t {
  DEFAULT = 0,
};

}  // namespace com::brenhal::core
