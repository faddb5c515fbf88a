/*
 * Runs two chained tweens, a delay and then a 0 to 1 ramp, whose steps reach the markers first and
 * the subclass after them.
 */
#include "combat/animation/InterpolatorComponent.h"

#include "platform/tween/Tweens.h"

namespace Game::Scripts {

void InterpolatorComponent::EventMarker::TryInvoke(float value) {
  if (_hasInvoked || _marker > value) return;
  _hasInvoked = true;
  _OnEventAtMarker.Invoke();
}

void InterpolatorComponent::StartInterpolation() {
  Engine::Tweens::DelayedCall(_delay, [this] {
    // _duration is read when the delay ends, not when StartInterpolation is called.
    Engine::Tweens::To(0.0f, 1.0f, _duration, [this](float value) { OnStep(value); }).SetTarget(this);
  }).SetTarget(this);
}

void InterpolatorComponent::OnStep(float value) {
  // By index, since a listener may add markers.
  for (std::size_t i = 0; i < _eventMarkers.size(); ++i) _eventMarkers[i].TryInvoke(value);
  OnPassingInterpolatedValue(value);
  if (value >= 1)
    for (EventMarker& marker : _eventMarkers) marker.Reset();
}

}  // namespace Game::Scripts
