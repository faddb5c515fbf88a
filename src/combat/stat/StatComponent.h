#pragma once
// A numeric stat of a stickman (its health, its damage): a maximum made of a base and a bonus,
// and the value shown, which slides to each requested target over a short animation. Request
// notifications fire at once with the target; animated ones fire on every step of the slide.
// The optional text and fill image show the value. Lives on the stickman; main thread only.
#include <string>

#include "core/variables/FloatReference.h"
#include "platform/event/Event.h"
#include "platform/object/Component.h"
#include "platform/tween/Tween.h"

namespace Engine {
class TextLabel;
}
namespace Engine::UI {
class Image;
}

namespace Project::Stat {

class StatComponent : public Engine::Behaviour {
 public:
  // (old value, target value), at request time, when the target is above / below the value.
  Engine::Event<float, float> OnValueIncreased;
  Engine::Event<float, float> OnValueDecreased;
  // (current value, target value), at every request, after the two above.
  Engine::Event<float, float> OnValueChanged;
  // target / maximum, at every request, after OnValueChanged.
  Engine::Event<float> OnPassingInterpolatedStatValue;
  // (shown value, requested change amount), on every step of the change animation.
  Engine::Event<float, float> OnAnimatedValueChanged;
  // shown value / maximum, on every step, after OnAnimatedValueChanged.
  Engine::Event<float> OnAnimatedPassingInterpolatedStatValue;

  float AdditionalStatValue() const { return additionalStatValue_; }
  float CurrentStatValue() const { return currentStatValue_; }
  float BaseStatValue() const { return _baseStatValue.Value(); }
  float CurrentMaxStatValue() const { return BaseStatValue() + AdditionalStatValue(); }
  float CurrentInterpolatedStatValue() const { return CurrentStatValue() / CurrentMaxStatValue(); }
  float AnimationDuration() const { return _animationDuration.Value(); }

  // Requests a change by value (negative lowers the stat), the target held in [0, maximum];
  // animationDuration -1 stands for AnimationDuration(). A request while a change is still
  // sliding starts from the value shown now: the rest of the earlier change is dropped.
  void AddStatValue(float value, float animationDuration = -1);
  // Sets the bonus to 0; no notification, no clamping.
  void ResetAdditionalStat();
  // Optionally drops the bonus, then re-announces the value clamped into the range (0.1 s).
  void ResetStatValue(bool resetAdditionalStat = false);
  // Writes the shown value into _statText ("<prefix> <number> <postfix>") and _statFiller.
  void UpdateUI();

  // value in fixed point with `decimals` decimals (negative counts as 0), halves rounded
  // away from zero: 57.6 with 0 decimals is "58", 2.5 is "3".
  static std::string FormatFixed(float value, int decimals);
  // The text UpdateUI writes: prefix, a blank, the number, a blank, postfix (the blanks stay
  // when the prefix or postfix is empty).
  static std::string StatText(const std::string& prefix, float value, int decimals, const std::string& postfix);

  com::brenhal::core::FloatReference _baseStatValue;
  com::brenhal::core::FloatReference _animationDuration;
  Engine::Ref<Engine::UI::Image> _statFiller;
  Engine::Ref<Engine::TextLabel> _statText;
  std::string _prefix;
  std::string _postfix;
  int _numberOfDecimalPointToShow = 0;

  template <class D>
  static void Describe(D& d) {
    d.Field("_baseStatValue", &StatComponent::_baseStatValue);
    d.Field("_animationDuration", &StatComponent::_animationDuration);
    d.Field("_statFiller", &StatComponent::_statFiller);
    d.Field("_statText", &StatComponent::_statText);
    d.Field("_prefix", &StatComponent::_prefix);
    d.Field("_postfix", &StatComponent::_postfix);
    d.Field("_numberOfDecimalPointToShow", &StatComponent::_numberOfDecimalPointToShow);
    d.Method("AddStatValue", &StatComponent::AddStatValueWithDefaultDuration);
    d.Method("ResetAdditionalStat", &StatComponent::ResetAdditionalStat);
    d.Method("ResetStatValue", &StatComponent::ResetStatValue);
    d.Method("UpdateUI", &StatComponent::UpdateUI);
  }

 protected:
  // Creation: the value starts at the maximum (UpdateUI is not called).
  void Awake() override;
  void OnEnable() override {}
  void OnDisable() override {}

 private:
  // The bindable one-argument form.
  void AddStatValueWithDefaultDuration(float value) { AddStatValue(value); }

  float additionalStatValue_ = 0;
  float currentStatValue_ = 0;
  Engine::Tween _tweenForStatValueChange;
  float _targetedStatValue = 0;
};

}  // namespace Project::Stat
