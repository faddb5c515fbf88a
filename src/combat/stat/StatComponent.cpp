/*
 * Turns change requests on a stat into a slide of the shown value. AddStatValue clamps the target
 * and raises the request events, then starts a tween whose steps write currentStatValue_, raise
 * the animated events and refresh text and fill through UpdateUI. Apart from Awake, only those
 * steps write the shown value.
 */
#include "combat/stat/StatComponent.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "core/TweenUtility.h"
#include "platform/text/TextLabel.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace Project::Stat {

namespace {
// Up to this many decimals a float times 10^decimals is exact in a double, so halves are
// found exactly and rounded away from zero; beyond it the C library's rounding is used.
constexpr int kExactDecimals = 6;
}  // namespace

std::string StatComponent::FormatFixed(float value, int decimals) {
  decimals = std::max(decimals, 0);
  if (!std::isfinite(value) || decimals > kExactDecimals) {
    // 512 characters hold the longest result: a float has at most 39 digits before the point, and
    // the precision is capped at 99.
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.*f", std::min(decimals, 99), static_cast<double>(value));
    return buffer;
  }
  double scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  const double rounded = std::round(static_cast<double>(value) * scale);  // halves away from zero
  // Past about 9.22e18 the cast to a 64-bit integer would be undefined, so larger numbers go to
  // the C library.
  if (std::fabs(rounded) >= 9.0e18) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(value));
    return buffer;
  }
  const std::int64_t units = static_cast<std::int64_t>(rounded);
  const std::uint64_t magnitude = units < 0 ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
  std::string digits = std::to_string(magnitude);
  if (decimals > 0) {
    // Pads so that a digit stands before the point: 0.05 with 2 decimals gives units 5, then
    // "005", then "0.05".
    if (digits.size() <= static_cast<std::size_t>(decimals))
      digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
    digits.insert(digits.size() - static_cast<std::size_t>(decimals), ".");
  }
  // The sign comes from the rounded units, so -0.4 with 0 decimals prints "0", not "-0".
  return units < 0 ? "-" + digits : digits;
}

std::string StatComponent::StatText(const std::string& prefix, float value, int decimals, const std::string& postfix) {
  return prefix + " " + FormatFixed(value, decimals) + " " + postfix;
}

void StatComponent::Awake() { currentStatValue_ = CurrentMaxStatValue(); }

void StatComponent::AddStatValue(float value, float animationDuration) {
  const float old = CurrentStatValue();
  const float max = CurrentMaxStatValue();
  const float target = std::clamp(old + value, 0.0f, max);
  _targetedStatValue = target;
  if (old < target)
    OnValueIncreased(old, target);
  else if (old > target)
    OnValueDecreased(old, target);
  OnValueChanged(CurrentStatValue(), target);
  OnPassingInterpolatedStatValue(target / CurrentMaxStatValue());

  // Stopped without completing, so the value stays where the old slide had brought it instead of
  // jumping to the old target.
  com::brenhal::core::TweenUtility::KillIfPlaying(_tweenForStatValueChange, false);
  const float duration = animationDuration == -1 ? AnimationDuration() : animationDuration;
  _tweenForStatValueChange = Engine::Tweens::To(CurrentStatValue(), target, duration, [this, value](float v) {
                               currentStatValue_ = v;
                               OnAnimatedValueChanged(v, value);
                               OnAnimatedPassingInterpolatedStatValue(CurrentStatValue() / CurrentMaxStatValue());
                               UpdateUI();
                             }).SetTarget(this);
}

void StatComponent::ResetAdditionalStat() { additionalStatValue_ = 0; }

void StatComponent::ResetStatValue(bool resetAdditionalStat) {
  if (resetAdditionalStat) additionalStatValue_ = 0;
  // Adding 0 still clamps: a shown 120 over a base of 100, once a bonus of 20 is dropped, gets the
  // target 100 and raises OnValueDecreased.
  AddStatValue(0, 0.1f);
}

void StatComponent::UpdateUI() {
  if (Engine::TextLabel* text = _statText.get())
    text->set_text(StatText(_prefix, CurrentStatValue(), _numberOfDecimalPointToShow, _postfix));
  if (Engine::UI::Image* filler = _statFiller.get()) filler->set_fillAmount(CurrentStatValue() / CurrentMaxStatValue());
}

}  // namespace Project::Stat
