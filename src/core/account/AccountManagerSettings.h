#pragma once
// The account manager's currencies, one entry per currency in selector order: a data asset
// (content: {"type": "AccountManagerSettings", ...}, conventionally "AccountManagerSetting").
#include <string>
#include <vector>

#include "platform/content/DataAsset.h"
#include "platform/math/AnimationCurve.h"

namespace com::brenhal::core {

class AccountManagerSettings : public Engine::DataAsset {
 public:
  // One currency: its storage name, display name and icon, a new player's balance, and the
  // length and shape of a balance-change animation.
  class CurrecnyInfo {
   public:
    std::string enumName = "DEFAULT";
    std::string currencyName = "Cash";
    std::string currencyIcon;  // a sprite name; empty for none
    double currencydefaultAmount = 0;
    float currencyAnimationDuration = 0.1f;
    Engine::AnimationCurve animationCurve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);

    template <class D>
    static void Describe(D& d) {
      d.Field("enumName", &CurrecnyInfo::enumName);
      d.Field("currencyName", &CurrecnyInfo::currencyName);
      d.Field("currencyIcon", &CurrecnyInfo::currencyIcon);
      d.Field("currencydefaultAmount", &CurrecnyInfo::currencydefaultAmount);
      d.Field("currencyAnimationDuration", &CurrecnyInfo::currencyAnimationDuration);
      d.Field("animationCurve", &CurrecnyInfo::animationCurve);
    }
  };

  std::vector<CurrecnyInfo> listOfCurrencyInfos;

  int GetNumberOfAvailableCurrency() const { return static_cast<int>(listOfCurrencyInfos.size()); }

  template <class D>
  static void Describe(D& d) {
    d.Field("listOfCurrencyInfos", &AccountManagerSettings::listOfCurrencyInfos);
  }
};

}  // namespace com::brenhal::core
