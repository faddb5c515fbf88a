#pragma once
// Switches to the virtual camera on its own object and back, for events of an animation that
// content binds to its three operations (a close-up for a finishing blow). Needs a
// VirtualCamera and a VirtualCameraBehaviour on the same object; its object is activated to
// register the camera and deactivated to unregister it. All three do nothing while
// _isEnabled is false, or without a container. Main thread only.
#include "flow/GameBehaviour.h"
#include "platform/object/Object.h"

namespace Engine {
class VirtualCamera;
}

namespace Game::Scripts {

class AnimationComponentListenerForVirtualCamera : public GameBehaviour {
 public:
  // Remembers the live camera, activates this object and blends linearly to its camera.
  void TransationIn();
  // Blends linearly back to the camera remembered by TransationIn, then deactivates this object.
  void TransitionOut();
  // Blends linearly to the scene's default camera.
  void TransitionToDefaultCamera();

  Engine::VirtualCamera* RememberedCamera() const { return _activeCamera.get(); }

  bool _isEnabled = true;
  float _transationInDuration = 0.5f;
  float _transitionOutDuration = 0.5f;
  float _transitionDurationForDefaultCamera = 0.5f;

  template <class D>
  static void Describe(D& d) {
    d.Field("_isEnabled", &AnimationComponentListenerForVirtualCamera::_isEnabled);
    d.Field("_transationInDuration", &AnimationComponentListenerForVirtualCamera::_transationInDuration);
    d.Field("_transitionOutDuration", &AnimationComponentListenerForVirtualCamera::_transitionOutDuration);
    d.Field("_transitionDurationForDefaultCamera",
            &AnimationComponentListenerForVirtualCamera::_transitionDurationForDefaultCamera);
    d.Method("TransationIn", &AnimationComponentListenerForVirtualCamera::TransationIn);
    d.Method("TransitionOut", &AnimationComponentListenerForVirtualCamera::TransitionOut);
    d.Method("TransitionToDefaultCamera", &AnimationComponentListenerForVirtualCamera::TransitionToDefaultCamera);
  }

 private:
  Engine::Ref<Engine::VirtualCamera> _activeCamera;
};

}  // namespace Game::Scripts
