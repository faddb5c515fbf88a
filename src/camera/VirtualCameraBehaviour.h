#pragma once
// Registers the virtual camera on its object with the container while enabled, and marks the
// scene's default camera. Needs a VirtualCamera on the same object (a missing one is logged
// at creation, and the behaviour then does nothing). Main thread only.
#include "platform/object/Component.h"
#include "platform/object/Object.h"

namespace Engine {
class VirtualCamera;
}

namespace Project::Camera {

class VirtualCameraBehaviour : public Engine::Behaviour {
 public:
  // The scene's default camera: the camera of the last behaviour created with
  // _isMarkedAsDefaultVirtualCamera set. Empty once that camera is gone.
  static inline Engine::Ref<Engine::VirtualCamera> DefaultCamera;

  // Switches to this object's camera with an ease in-out blend.
  void ActiveCamera(float blendDuration = 0.5f);

  // Forgets the default camera (the end of a run).
  static void ResetDefaultCamera() { DefaultCamera.reset(); }

  bool _isMarkedAsDefaultVirtualCamera = false;

  template <class D>
  static void Describe(D& d) {
    d.Field("_isMarkedAsDefaultVirtualCamera", &VirtualCameraBehaviour::_isMarkedAsDefaultVirtualCamera);
    d.Method("ActiveCamera", &VirtualCameraBehaviour::ActiveCamera);
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Engine::Ref<Engine::VirtualCamera> _virtualCamera;
};

}  // namespace Project::Camera
