#pragma once
// Moves an object along a Bézier path at a steady speed for ever (the path's loop rule takes
// it round again), turning it toward the path's direction a fraction at a time each frame.
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/path/BezierPath.h"

namespace Module::Path {

class PathObjectMover : public Engine::Behaviour {
 public:
  float TraveledDistance() const { return _traveledDistance; }

  template <class D>
  static void Describe(D& d) {
    d.Field("_pathComponent", &PathObjectMover::_pathComponent);
    d.Field("_forwardVelocity", &PathObjectMover::_forwardVelocity);
    d.Field("_angulerVelocity", &PathObjectMover::_angulerVelocity);
    d.Field("_movingObject", &PathObjectMover::_movingObject);
  }

  Engine::Ref<Engine::BezierPath> _pathComponent;
  float _forwardVelocity = 1;
  float _angulerVelocity = 0.1f;
  Engine::Ref<Engine::Transform> _movingObject;

 protected:
  void Update() override;

 private:
  float _traveledDistance = 0;
};

}  // namespace Module::Path
