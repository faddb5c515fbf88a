#pragma once
// A billboard: every frame (after the updates) its object takes the main camera's world
// rotation, so world-space labels such as health bars face the screen. The main camera is
// looked up once, when the component is created; without one it does nothing. Main thread only.
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"

namespace Project::Camera {

class HardLookAtCamera : public Engine::Behaviour {
 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  Engine::Ref<Engine::Transform> _mainCameraTransformReference;
  Engine::Ref<Engine::Transform> _transformReference;
};

}  // namespace Project::Camera
