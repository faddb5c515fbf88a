#pragma once
// The primary pointer (mouse button 0 and the pointer position, which a touch screen drives
// from its first finger) as down, held, drag and up notifications, raised from Update in
// that order. A run-long singleton made on the first read of Instance(), on a scene object
// "InputSystem" that survives scene loads. Listeners unsubscribe themselves. Main thread.
#include "platform/event/Event.h"
#include "platform/math/Vector.h"
#include "platform/object/SingletonBehaviour.h"

namespace Project::Input {

class InputSystem : public Engine::SingletonBehaviour<InputSystem> {
 public:
  static constexpr const char* kSingletonName = "InputSystem";
  // Below this squared distance the pointer counts as not moved: no drag.
  static constexpr float kDragThreshold = 9.99999944e-11f;

  // The int argument of all four is always 0.
  Engine::Event<Engine::Vector3, int> OnTouchDownEvent;  // position
  Engine::Event<Engine::Vector3, int> OnTouchEvent;      // position, every frame while held
  Engine::Event<Engine::Vector3, int> OnDragEvent;       // movement since the last frame
  Engine::Event<Engine::Vector3, int> OnTouchUpEvent;    // position

  // The instance, made on first use. (Stands in front of the base's stored Instance, which
  // it reads.)
  static InputSystem* Instance();

 protected:
  void Update() override;

 private:
  Engine::Vector3 _previousTouchPosition;
};

}  // namespace Project::Input
