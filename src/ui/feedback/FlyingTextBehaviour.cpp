/*
 * Plays one number's flight: ShowFlyingText records the start values and each Update applies the
 * curves, then takes the frame's time off the lifetime. With a lifetime of 1 s and frames of 0.25
 * s it draws at t = 0, 0.25, 0.5 and 0.75, then expires.
 */
#include "ui/feedback/FlyingTextBehaviour.h"

#include <algorithm>

#include "platform/object/Transform.h"
#include "platform/text/TextLabel.h"
#include "platform/time/Time.h"

namespace Project::UI {

void FlyingTextBehaviour::ShowFlyingText(const std::string& text, OnPassingFlyingTextBehaviour onFlyingTextExpired) {
  _initialPosition = transform()->position();
  if (Engine::TextLabel* label = _textReference.get()) {
    _initialColor = label->color();
    label->set_text(text);
  }
  OnFlyingTextExpired = std::move(onFlyingTextExpired);
  _remainingAnimationDuration = _animationDuration = _durationForAnimation;
  _IsAnimationRunning = true;
}

// Has an effect only after ShowFlyingText, which overwrites this colour with the label's own.
void FlyingTextBehaviour::OverrideIntialColor(Engine::Color color) { _initialColor = color; }

void FlyingTextBehaviour::Update() {
  if (!_IsAnimationRunning) return;
  // A lifetime of 0 or less reads as already over: the number shows its end state once.
  const float t = _animationDuration > 0 ? 1 - _remainingAnimationDuration / _animationDuration : 1;
  const float share = std::clamp(t, 0.0f, 1.0f);
  Engine::Transform* own = transform();
  // Position is worked out from the fixed start in each frame, so it does not build up.
  const Engine::Vector3 start = _initialPosition + _initialOffset;
  own->set_position(Engine::Vector3::Lerp(start, start + _animatedPosition, _translationCurve.Evaluate(t)));
  const float scale = _scaleCurve.Evaluate(t);
  // Scale and colour move from their current values, so the steps compound: from 1 toward 2, a
  // share of 0.5 gives 1.5, then a share of 0.6 gives 1.8.
  own->set_localScale(Engine::Vector3::Lerp(own->localScale(), Engine::Vector3{scale, scale, scale}, share));
  if (Engine::TextLabel* label = _textReference.get()) {
    const Engine::Color target{_initialColor.r, _initialColor.g, _initialColor.b, _transparencyCurve.Evaluate(t)};
    label->set_color(Engine::Color::Lerp(label->color(), target, share));
  }
  _remainingAnimationDuration -= Engine::Time::deltaTime();
  if (_remainingAnimationDuration <= 0) {
    _IsAnimationRunning = false;
    // Moved out first: the callback may destroy this number.
    OnPassingFlyingTextBehaviour expired = std::move(OnFlyingTextExpired);
    // Cleared before the call, so a callback that shows the number again keeps its new expiry
    // callback.
    OnFlyingTextExpired = nullptr;
    if (expired) expired(this);
  }
}

}  // namespace Project::UI
