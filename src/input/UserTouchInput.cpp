/*
 * Translates each touch phase into public events, to which the component itself subscribes while
 * enabled. The subclass callbacks are thus reached through the same events as outside listeners.
 */
#include "input/UserTouchInput.h"

#include "input/TouchList.h"

namespace Module::UserInput {

// Each token's slot must match the one OnDisable removes; a subscription left behind would make
// the callback run twice after the next enable.
void UserTouchInput::OnEnable() {
  callbacks_[0] = OnTouchDown += [this](Engine::Vector3 p, int i) { OnTouchDownCallback(p, i); };
  callbacks_[1] = OnTouch += [this](Engine::Vector3 p, int i) { OnTouchCallback(p, i); };
  callbacks_[2] = OnDrag += [this](Engine::Vector3 d, int i) { OnDragCallback(d, i); };
  callbacks_[3] = OnTouchUp += [this](Engine::Vector3 p, int i) { OnTouchUpCallback(p, i); };
}

void UserTouchInput::OnDisable() {
  OnTouchDown.Remove(callbacks_[0]);
  OnTouch.Remove(callbacks_[1]);
  OnDrag.Remove(callbacks_[2]);
  OnTouchUp.Remove(callbacks_[3]);
}

void UserTouchInput::Update() {
  using Engine::TouchPhase;
  Project::Input::TouchList::Walk([this](TouchPhase phase, Engine::Vector3 p, int i) {
    switch (phase) {
      case TouchPhase::Began:
        _previousTouchPosition = p;
        OnTouchDown(p, i);
        break;
      case TouchPhase::Moved:
        OnTouch(p, i);
        // The drag is taken before the position is overwritten: from (100, 50) to (103, 54) it is
        // (3, 4), where the reverse order would give zero.
        OnDrag(p - _previousTouchPosition, i);
        _previousTouchPosition = p;
        break;
      case TouchPhase::Stationary:
        OnTouch(p, i);
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled:
        OnTouchUp(p, i);
        break;
    }
  });
}

}  // namespace Module::UserInput
