/*
 * Drives a camera object's transform from the live virtual camera. Enabling lists the brain with
 * the current CameraSystem, whose Update then calls Step with the live camera and the frame time.
 * Step keeps the blend state that the progress and weight getters read.
 */
#include "platform/camera/CameraBrain.h"

#include "platform/camera/CameraSystem.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/object/Transform.h"

namespace Engine {

float CameraBrain::ActiveBlendProgress() const {
  if (!blending_) return 0.0f;
  const float p = blendElapsed_ / activeBlend_.time;
  return p < 1.0f ? p : 1.0f;
}

float CameraBrain::ActiveBlendWeight() const {
  return blending_ ? CameraBlend::Weight(activeBlend_.style, ActiveBlendProgress()) : 1.0f;
}

void CameraBrain::Step(VirtualCamera* live, float dt) {
  if (!live) {
    active_.reset();
    blending_ = false;
    return;
  }
  Transform* own = transform();
  if (live != active_.get()) {
    // showedACamera_ stays set through a spell with no live camera, so the next camera blends in
    // from wherever the object stands.
    blending_ = showedACamera_ && !defaultBlend_.IsCut();
    if (blending_) {
      activeBlend_ = defaultBlend_;
      blendElapsed_ = 0;
      blendFrom_ = {own->position(), own->rotation()};
    }
    active_ = live;
  } else if (blending_) {
    // The frame of the switch adds no time, so it shows progress 0; a negative dt counts as zero.
    blendElapsed_ += dt > 0.0f ? dt : 0.0f;
    // Frame steps summed in floats fall a hair short of a time they add up to exactly.
    if (blendElapsed_ >= activeBlend_.time * (1.0f - 1e-5f)) blending_ = false;
  }
  showedACamera_ = true;
  const CameraPose target = live->State();
  const CameraPose pose = blending_ ? CameraPose::Blend(blendFrom_, target, ActiveBlendWeight()) : target;
  own->set_position(pose.position);
  own->set_rotation(pose.rotation);
}

void CameraBrain::OnEnable() {
  if (CameraSystem* system = CameraSystem::Current()) system->AddBrain(this);
}

void CameraBrain::OnDisable() {
  if (CameraSystem* system = CameraSystem::Current()) system->RemoveBrain(this);
}

}  // namespace Engine
