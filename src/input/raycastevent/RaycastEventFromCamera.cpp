/*
 * Turns touch positions into rays through the main camera. The start and end notifications of the
 * base drive EnableTouch and DisableTouch, which connect to the touch controller and let go of it
 * again. In between, the three touch callbacks only store the latest position, and GetRay reads it
 * at each cast, so input and casting run at separate rates and meet in that one field.
 */
#include "input/raycastevent/RaycastEventFromCamera.h"

#include "platform/log/Log.h"

namespace com::brenhal::toolset::raycastevent {

using gameplay::service::GlobalTouchController;

void RaycastEventFromCamera::Awake() {
  RaycastEvent::Awake();
  _mainCameraReference = Engine::Camera::main();
  if (!_mainCameraReference)
    Engine::Log::Warning("RaycastEventFromCamera : there is no main camera; the rays of " + gameObject()->name() +
                         " hit nothing");
}

void RaycastEventFromCamera::OnEnable() {
  RaycastEvent::OnEnable();
  _enableTouchToken = OnRaycastingStartEvent.Add([this] { EnableTouch(); });
  _disableTouchToken = OnRaycastingEndEvent.Add([this] { DisableTouch(); });
}

// The base goes first while both listeners are still in place, so an end notification raised
// inside it would still reach DisableTouch.
void RaycastEventFromCamera::OnDisable() {
  RaycastEvent::OnDisable();
  OnRaycastingStartEvent.Remove(_enableTouchToken);
  OnRaycastingEndEvent.Remove(_disableTouchToken);
}

void RaycastEventFromCamera::OnDestroy() {
  for (const TouchConnection& connection : _touchConnections) Disconnect(connection);
  _touchConnections.clear();
  RaycastEvent::OnDestroy();
}

void RaycastEventFromCamera::EnableTouch() {
  GlobalTouchController* controller = GlobalTouchController::Instance.get();
  // Nothing is stored on this path, so the matching stop finds no connection of this start to take
  // out.
  if (!controller) {
    Engine::Log::Error("RaycastEventFromCamera : there is no GlobalTouchController; " + gameObject()->name() +
                       " does not follow touches");
    return;
  }
  controller->EnableTouchController();
  TouchConnection connection;
  connection.controller = controller;
  connection.down = controller->OnTouchDown += [this](Engine::Vector3 p, int i) { OnTouchDown(p, i); };
  connection.touch = controller->OnTouch += [this](Engine::Vector3 p, int i) { OnTouch(p, i); };
  connection.up = controller->OnTouchUp += [this](Engine::Vector3 p, int i) { OnTouchUp(p, i); };
  _touchConnections.push_back(connection);
}

void RaycastEventFromCamera::DisableTouch() {
  if (!_touchConnections.empty()) {
    Disconnect(_touchConnections.back());
    _touchConnections.pop_back();
  }
  // Runs even when no connection was stored, and asks for the current instance, which need not be
  // the one the connection was made with.
  if (GlobalTouchController* controller = GlobalTouchController::Instance.get())
    controller->DisableTouchController(false);
}

void RaycastEventFromCamera::Disconnect(const TouchConnection& connection) {
  // The tokens belong to the controller that issued them, hence the stored reference rather than
  // the current instance.
  GlobalTouchController* controller = connection.controller.get();
  if (!controller) return;
  controller->OnTouchDown -= connection.down;
  controller->OnTouch -= connection.touch;
  controller->OnTouchUp -= connection.up;
}

void RaycastEventFromCamera::OnTouchDown(Engine::Vector3 touchPosition, int) {
  _touchPosition = touchPosition;
  _isTouchingTheScreen = true;
}

void RaycastEventFromCamera::OnTouch(Engine::Vector3 touchPosition, int) { _touchPosition = touchPosition; }

void RaycastEventFromCamera::OnTouchUp(Engine::Vector3 touchPosition, int) {
  _touchPosition = touchPosition;
  _isTouchingTheScreen = false;
}

// The position outlives the touch: after a release, casts keep going through the last point.
Engine::Ray RaycastEventFromCamera::GetRay() {
  const Engine::Camera* camera = _mainCameraReference.get();
  if (!camera) return Engine::Ray(_touchPosition, Engine::Vector3());
  return camera->ScreenPointToRay(_touchPosition);
}

}  // namespace com::brenhal::toolset::raycastevent
