#pragma once
// A virtual camera: a pose the main camera can take. Each frame (the camera phase) it moves
// its object to its follow target plus the body offset (world axes) when it has one, turns
// it to look at its aim target when it has one, and adds the noise of its CameraNoise (on
// the same object, optional) to the output pose only. Its brain shows the live virtual
// camera: the enabled one with the highest priority, ties going to the one enabled last.
// Listed with the context's CameraSystem while enabled. Main thread only.
#include <cstdint>

#include "platform/camera/CameraPose.h"
#include "platform/math/Vector.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"

namespace Engine {

class CameraNoise;

class VirtualCamera : public Behaviour {
 public:
  int priority() const { return priority_; }
  void set_priority(int value) { priority_ = value; }
  Transform* follow() const { return follow_.get(); }
  void set_follow(Transform* target) { follow_ = target; }
  Transform* lookAt() const { return lookAt_.get(); }
  void set_lookAt(Transform* target) { lookAt_ = target; }
  Vector3 followOffset() const { return followOffset_; }
  void set_followOffset(Vector3 offset) { followOffset_ = offset; }

  // The noise module on this object, or null.
  CameraNoise* noise() const;
  // The pose computed in the last camera phase (noise included); the transform's until then.
  CameraPose State() const;
  // Moves the camera for this frame (the camera system calls it before the brains run).
  void UpdateState(float dt);
  // When it was last enabled, counted across the run's virtual cameras (later is higher).
  std::uint64_t activationSequence() const { return activationSequence_; }

  template <class D>
  static void Describe(D& d) {
    d.Field("priority", &VirtualCamera::priority_);
    d.Field("follow", &VirtualCamera::follow_);
    d.Field("lookAt", &VirtualCamera::lookAt_);
    d.Field("followOffset", &VirtualCamera::followOffset_);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class CameraSystem;
  int priority_ = 10;
  Ref<Transform> follow_;
  Ref<Transform> lookAt_;
  Vector3 followOffset_{};
  CameraPose state_;
  bool hasState_ = false;
  std::uint64_t activationSequence_ = 0;
};

}  // namespace Engine
