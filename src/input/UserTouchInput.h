#pragma once
// A framework component that walks the engine's touch list every frame and raises per-touch
// notifications (with the touch's index in this frame's list); while enabled it delivers them
// to its own four callbacks, which subclasses implement. One recorded position serves every
// finger, so a drag is measured from whichever touch was recorded last. Main thread.
#include "platform/event/Event.h"
#include "platform/math/Vector.h"
#include "platform/object/Component.h"

namespace Module::UserInput {

class UserTouchInput : public Engine::Behaviour {
 public:
  Engine::Event<Engine::Vector3, int> OnTouchDown;  // a touch began: position, index
  Engine::Event<Engine::Vector3, int> OnTouch;      // a touch moved or stayed: position, index
  Engine::Event<Engine::Vector3, int> OnDrag;       // a touch moved: movement since the recorded position, index
  Engine::Event<Engine::Vector3, int> OnTouchUp;    // a touch ended or was cancelled: position, index

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  virtual void OnTouchDownCallback(Engine::Vector3 touchPosition, int touchCounter) = 0;
  virtual void OnTouchCallback(Engine::Vector3 touchPosition, int touchCounter) = 0;
  virtual void OnDragCallback(Engine::Vector3 dragValue, int touchCounter) = 0;
  virtual void OnTouchUpCallback(Engine::Vector3 touchPosition, int touchCounter) = 0;

 private:
  Engine::Vector3 _previousTouchPosition;
  Engine::EventToken callbacks_[4] = {};
};

}  // namespace Module::UserInput
