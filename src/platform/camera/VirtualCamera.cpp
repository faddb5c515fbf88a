/*
 * Computes a virtual camera's pose for the frame: follow, then aim, then noise. The first two move
 * the object's own transform, while noise goes only into state_, which State hands to the brain.
 * Enabling and disabling list the camera with the current CameraSystem.
 */
#include "platform/camera/VirtualCamera.h"

#include "platform/camera/CameraNoise.h"
#include "platform/camera/CameraSystem.h"
#include "platform/object/GameObject.h"

namespace Engine {

CameraNoise* VirtualCamera::noise() const { return GetComponent<CameraNoise>(); }

CameraPose VirtualCamera::State() const {
  if (hasState_) return state_;
  return {transform()->position(), transform()->rotation()};
}

void VirtualCamera::UpdateState(float dt) {
  Transform* own = transform();
  // Following comes first because the aim direction is measured from the moved position.
  if (Transform* target = follow_.get()) own->set_position(target->position() + followOffset_);
  if (Transform* target = lookAt_.get()) {
    const Vector3 toTarget = target->position() - own->position();
    // A target on the camera's own position gives no direction: keep the last rotation.
    if (toTarget.normalized() != Vector3::zero()) own->set_rotation(Quaternion::LookRotation(toTarget));
  }
  CameraPose pose{own->position(), own->rotation()};
  if (CameraNoise* n = noise()) {
    n->Advance(dt);
    // The offset is turned by the rotation before noise is added, so the shake runs along the
    // unshaken axes.
    pose.position += pose.rotation * n->PositionOffset();
    pose.rotation = pose.rotation * Quaternion::Euler(n->RotationOffset());
  }
  state_ = pose;
  hasState_ = true;
}

void VirtualCamera::OnEnable() {
  // Drops the pose from before a disable, so State reads the transform until the next UpdateState.
  hasState_ = false;
  if (CameraSystem* system = CameraSystem::Current()) system->AddVirtualCamera(this);
}

void VirtualCamera::OnDisable() {
  if (CameraSystem* system = CameraSystem::Current()) system->RemoveVirtualCamera(this);
}

}  // namespace Engine
