#pragma once
// The blend controller on a camera's object (the main camera's): each frame, after the
// virtual cameras have moved, it puts its object at the pose of the live virtual camera.
// When the live one changes it blends, over its default blend, from the pose it showed last
// (frozen at the switch) to the new camera's pose (followed as it moves). The first camera
// it ever shows, and any switch under a cut blend, is taken at once; a switch in the middle
// of a blend starts the new blend from where the camera is. With no live virtual camera the
// object keeps its pose. Game time (the time scale applies). Main thread only.
#include "platform/camera/CameraBlend.h"
#include "platform/camera/CameraPose.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"

namespace Engine {

class VirtualCamera;

class CameraBrain : public Behaviour {
 public:
  // Used for every change of the live camera from now on (the container writes it at each
  // switch).
  CameraBlend defaultBlend() const { return defaultBlend_; }
  void set_defaultBlend(CameraBlend blend) { defaultBlend_ = blend; }

  // The live virtual camera as of the last camera phase, or null.
  VirtualCamera* ActiveVirtualCamera() const { return active_.get(); }
  bool IsBlending() const { return blending_; }
  // The blend in progress (its style and time), as taken from the default blend at the switch.
  CameraBlend ActiveBlend() const { return activeBlend_; }
  // How far the blend in progress has run, from 0 at the switch to 1 at its end; 0 when not blending.
  float ActiveBlendProgress() const;
  // The incoming camera's weight in the pose: the style's curve at that progress.
  float ActiveBlendWeight() const;

  // One camera phase: picks up a change of the live camera, runs the blend by dt and places
  // the object. The camera system calls it once a frame.
  void Step(VirtualCamera* live, float dt);

  template <class D>
  static void Describe(D& d) {
    d.Field("defaultBlend", &CameraBrain::defaultBlend_);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  CameraBlend defaultBlend_;
  Ref<VirtualCamera> active_;
  bool showedACamera_ = false;
  bool blending_ = false;
  CameraBlend activeBlend_;
  float blendElapsed_ = 0;
  CameraPose blendFrom_;
};

}  // namespace Engine
