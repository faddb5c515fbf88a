#pragma once
// A raycast event whose ray goes from the main camera (taken when the component is created)
// through the last touch position. It follows the global touch controller exactly while
// casting: starting switches the controller on and adds this object's three touch callbacks
// beside whatever is there; stopping takes them out and switches the controller off, which
// stops touches for every other user too. Still abstract: a subclass answers the hit, start
// and end hooks. Main thread only.
#include <vector>

#include "input/GlobalTouchController.h"
#include "input/raycastevent/RaycastEvent.h"
#include "platform/camera/Camera.h"
#include "platform/math/Vector.h"
#include "platform/object/Object.h"

namespace com::brenhal::toolset::raycastevent {

class RaycastEventFromCamera : public RaycastEvent {
 public:
  void EnableTouch();
  void DisableTouch();

  void OnTouchDown(Engine::Vector3 touchPosition, int touchIndex);
  void OnTouch(Engine::Vector3 touchPosition, int touchIndex);
  void OnTouchUp(Engine::Vector3 touchPosition, int touchIndex);

  template <class D>
  static void Describe(D& d) {
    RaycastEvent::Describe(d);
    d.Method("EnableTouch", &RaycastEventFromCamera::EnableTouch);
    d.Method("DisableTouch", &RaycastEventFromCamera::DisableTouch);
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Without a main camera the ray has no direction and hits nothing.
  Engine::Ray GetRay() override;

  bool _IsTouchingTheScreen() const { return _isTouchingTheScreen; }

 private:
  // One connection made by EnableTouch: the controller and the tokens of the three callbacks.
  struct TouchConnection {
    Engine::Ref<gameplay::service::GlobalTouchController> controller;
    Engine::EventToken down = 0;
    Engine::EventToken touch = 0;
    Engine::EventToken up = 0;
  };
  static void Disconnect(const TouchConnection& connection);

  bool _isTouchingTheScreen = false;
  Engine::Ref<Engine::Camera> _mainCameraReference;
  Engine::Vector3 _touchPosition;
  // A start without a stop in between adds the callbacks again; each stop takes out the
  // last ones, and destruction takes out whatever is left, so the controller never calls
  // into a destroyed object.
  std::vector<TouchConnection> _touchConnections;
  Engine::EventToken _enableTouchToken = 0;
  Engine::EventToken _disableTouchToken = 0;
};

}  // namespace com::brenhal::toolset::raycastevent
