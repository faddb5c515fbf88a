/*
 * Keeps the container's camera list in step with this component's enabled state, using the camera
 * cached in Awake. Every call to the container goes through its Instance and is skipped while
 * there is none.
 */
#include "camera/VirtualCameraBehaviour.h"

#include "camera/VirtualCameraContainer.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"

namespace Project::Camera {

void VirtualCameraBehaviour::Awake() {
  _virtualCamera = GetComponent<Engine::VirtualCamera>();
  if (!_virtualCamera) {
    Engine::Log::Error("VirtualCameraBehaviour : the object '" + gameObject()->name() +
                       "' has no VirtualCamera; it is neither registered nor switched to");
    // The cached camera stays null, and the container turns null away in the calls below.
    return;
  }
  if (_isMarkedAsDefaultVirtualCamera) DefaultCamera = _virtualCamera;
}

void VirtualCameraBehaviour::OnEnable() {
  if (VirtualCameraContainer* container = VirtualCameraContainer::Instance.get())
    static_cast<void>(container->AddVirtualCamera(_virtualCamera.get()));
}

void VirtualCameraBehaviour::OnDisable() {
  if (VirtualCameraContainer* container = VirtualCameraContainer::Instance.get())
    static_cast<void>(container->RemoveVirtualCamera(_virtualCamera.get()));
}

// The container ignores a camera it does not list, so this has no effect while the behaviour is
// disabled.
void VirtualCameraBehaviour::ActiveCamera(float blendDuration) {
  if (VirtualCameraContainer* container = VirtualCameraContainer::Instance.get())
    container->SwitchCamera(_virtualCamera.get(), Engine::CameraBlendStyle::EaseInOut, blendDuration);
}

}  // namespace Project::Camera
