#include "input/GlobalTouchController.h"

#include "platform/input/Input.h"

namespace com::brenhal::gameplay::service {

void GlobalTouchController::Awake() {
  set_enabled(enableOnAwake);
  ClaimInstance();
}

void GlobalTouchController::EnableTouchController() { set_enabled(true); }

void GlobalTouchController::DisableTouchController(bool t_ResetTouchEvents) {
  set_enabled(false);
  if (!t_ResetTouchEvents) return;
  OnTouchDown = nullptr;
  OnTouch = nullptr;
  OnTouchUp = nullptr;
}

void GlobalTouchController::Update() {
  using Engine::Input;
  using Engine::TouchPhase;
  const int count = Input::touchCount();
  for (int i = 0; i < count; ++i) {
    const Engine::Touch touch = Input::GetTouch(i);
    const Engine::Vector3 p(touch.position.x, touch.position.y, 0);
    switch (touch.phase) {
      case TouchPhase::Began:
        OnTouchDown(p, i);
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        OnTouch(p, i);
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled:
        OnTouchUp(p, i);
        break;
    }
  }
}

}  // namespace com::brenhal::gameplay::service
