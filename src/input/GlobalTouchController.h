#pragma once
// Hands every touch of the engine's list, each frame while switched on, to three replaceable
// callbacks (began; moved or stayed; ended or cancelled), with its index in the list. A
// run-long singleton: the first controller created is Instance and survives scene loads, a
// later one destroys its own object. Switched on or off as a behaviour; whether it starts on
// is enableOnAwake. Main thread.
#include "input/TouchCallback.h"
#include "platform/object/SingletonBehaviour.h"

namespace com::brenhal::gameplay::service {

class GlobalTouchController : public Engine::SingletonBehaviour<GlobalTouchController> {
 public:
  static constexpr const char* kSingletonName = "GlobalTouchController";
  using OnTouchDownEvent = TouchCallback;
  using OnTouchEvent = TouchCallback;
  using OnTouchUpEvent = TouchCallback;

  bool enableOnAwake = false;
  OnTouchDownEvent OnTouchDown;
  OnTouchEvent OnTouch;
  OnTouchUpEvent OnTouchUp;

  void EnableTouchController();
  // Stops every callback until EnableTouchController; t_ResetTouchEvents also leaves the
  // three callbacks empty, for every user.
  void DisableTouchController(bool t_ResetTouchEvents);

  template <class D>
  static void Describe(D& d) {
    d.Field("enableOnAwake", &GlobalTouchController::enableOnAwake);
  }

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace com::brenhal::gameplay::service
