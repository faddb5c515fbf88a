/*
 * Blends from the live virtual camera to the one on this object, and later back again or to the
 * default camera. Entering records the live camera in _activeCamera, which leaving then reads, so
 * entering has to come first for the way back to have its target. Each operation looks the
 * container up anew.
 */
#include "camera/game/AnimationComponentListenerForVirtualCamera.h"

#include "camera/VirtualCameraBehaviour.h"
#include "camera/VirtualCameraContainer.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/object/GameObject.h"

namespace Game::Scripts {

using Project::Camera::VirtualCameraContainer;

void AnimationComponentListenerForVirtualCamera::TransationIn() {
  if (!_isEnabled) return;
  VirtualCameraContainer* container = VirtualCameraContainer::Instance.get();
  if (!container) return;
  // Read before this object is activated and switched to: afterwards the container could report
  // this object's own camera, and the way back would be lost.
  _activeCamera = container->ActiveVirtualCamera();
  gameObject()->SetActive(true);
  container->SwitchCamera(GetComponent<Engine::VirtualCamera>(), Engine::CameraBlendStyle::Linear,
                          _transationInDuration);
}

void AnimationComponentListenerForVirtualCamera::TransitionOut() {
  if (!_isEnabled) return;
  VirtualCameraContainer* container = VirtualCameraContainer::Instance.get();
  if (!container) return;
  container->SwitchCamera(_activeCamera.get(), Engine::CameraBlendStyle::Linear, _transitionOutDuration);
  gameObject()->SetActive(false);
}

void AnimationComponentListenerForVirtualCamera::TransitionToDefaultCamera() {
  if (!_isEnabled) return;
  VirtualCameraContainer* container = VirtualCameraContainer::Instance.get();
  if (!container) return;
  container->SwitchCamera(Project::Camera::VirtualCameraBehaviour::DefaultCamera.get(),
                          Engine::CameraBlendStyle::Linear, _transitionDurationForDefaultCamera);
}

}  // namespace Game::Scripts
