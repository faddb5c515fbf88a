/*
 * Sorts this frame's touches by phase into three callbacks. Update does the work and runs only
 * while the behaviour is enabled, so the enable and disable methods just flip that switch.
 */
#include "input/GlobalTouchController.h"

#include "input/TouchList.h"

namespace com::brenhal::gameplay::service {

void GlobalTouchController::Awake() {
  set_enabled(enableOnAwake);
  ClaimInstance();
}

void GlobalTouchController::EnableTouchController() { set_enabled(true); }

void GlobalTouchController::DisableTouchController(bool t_ResetTouchEvents) {
  set_enabled(false);
  // Without the reset the callbacks stay assigned and work again after the next enable.
  if (!t_ResetTouchEvents) return;
  OnTouchDown = nullptr;
  OnTouch = nullptr;
  OnTouchUp = nullptr;
}

void GlobalTouchController::Update() {
  using Engine::TouchPhase;
  Project::Input::TouchList::Walk([this](TouchPhase phase, Engine::Vector3 p, int i) {
    if (phase == TouchPhase::Began) OnTouchDown(p, i);
    else if (phase == TouchPhase::Moved || phase == TouchPhase::Stationary) OnTouch(p, i);
    else OnTouchUp(p, i);
  });
}

}  // namespace com::brenhal::gameplay::service
