#pragma once
// Animates a value from 0 to 1 over _duration seconds of game time, after _delay seconds,
// firing timed event markers on the way, and hands every step's value to the subclass.
// Markers fire once per interpolation, in array order; the marks are cleared when a step
// reaches 1, so the next StartInterpolation fires them again. The tweens belong to this
// component's object and end quietly with it. Main thread only.
#include <vector>

#include "platform/content/CallList.h"
#include "platform/object/Component.h"
#include "platform/tween/Tween.h"

namespace Game::Scripts {

class InterpolatorComponent : public Engine::Behaviour {
 public:
  struct EventMarker {
    float _marker = 0;
    Engine::CallList<> _OnEventAtMarker;
    bool _hasInvoked = false;

    bool HasInvoked() const { return _hasInvoked; }
    // Fires when not fired yet and value >= the marker.
    void TryInvoke(float value);
    void Reset() { _hasInvoked = false; }

    template <class D>
    static void Describe(D& d) {
      d.Field("_marker", &EventMarker::_marker);
      d.Field("_OnEventAtMarker", &EventMarker::_OnEventAtMarker);
    }
  };

  // Each call starts an interpolation of its own; one still running goes on beside it.
  void StartInterpolation();

  float _delay = 0;
  float _duration = 1;
  std::vector<EventMarker> _eventMarkers;

  template <class D>
  static void Describe(D& d) {
    d.Field("_delay", &InterpolatorComponent::_delay);
    d.Field("_duration", &InterpolatorComponent::_duration);
    d.Field("_eventMarkers", &InterpolatorComponent::_eventMarkers);
    d.Method("StartInterpolation", &InterpolatorComponent::StartInterpolation);
  }

 protected:
  virtual void OnPassingInterpolatedValue(float value) = 0;

 private:
  void OnStep(float value);
};

}  // namespace Game::Scripts
