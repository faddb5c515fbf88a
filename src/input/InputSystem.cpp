/*
 * Polls the primary button each frame and turns its state into events.
 */
#include "input/InputSystem.h"

#include "platform/input/Input.h"

namespace Project::Input {

InputSystem* InputSystem::Instance() { return CreateInstance(kSingletonName); }

void InputSystem::Update() {
  using Engine::Input;
  if (Input::GetMouseButtonDown(0)) {
    const Engine::Vector3 p = Input::mousePosition();
    // Recording the press position makes the held check below measure zero movement in this frame,
    // so a new press cannot drag from the previous release point.
    _previousTouchPosition = p;
    OnTouchDownEvent(p, 0);
  }
  if (Input::GetMouseButton(0)) {
    const Engine::Vector3 p = Input::mousePosition();
    if ((_previousTouchPosition - p).sqrMagnitude() >= kDragThreshold) OnDragEvent(p - _previousTouchPosition, 0);
    _previousTouchPosition = p;
    OnTouchEvent(p, 0);
  }
  if (Input::GetMouseButtonUp(0)) OnTouchUpEvent(Input::mousePosition(), 0);
}

}  // namespace Project::Input
