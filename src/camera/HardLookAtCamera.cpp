/*
 * Copies a rotation between two transforms cached in Awake, leaving position and scale alone.
 */
#include "camera/HardLookAtCamera.h"

#include "platform/camera/Camera.h"

namespace Project::Camera {

void HardLookAtCamera::Awake() {
  Engine::Camera* main = Engine::Camera::main();
  _mainCameraTransformReference = main ? main->transform() : nullptr;
  _transformReference = transform();
}

void HardLookAtCamera::LateUpdate() {
  Engine::Transform* mainCamera = _mainCameraTransformReference.get();
  Engine::Transform* own = _transformReference.get();
  // If either transform is gone, the object keeps its last rotation.
  if (mainCamera && own) own->set_rotation(mainCamera->rotation());
}

}  // namespace Project::Camera
