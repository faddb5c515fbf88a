/*
 * Each frame adds to a travelled distance, then places the object there and turns it part of the
 * way.
 */
#include "evolution/path/PathObjectMover.h"

#include "platform/object/Transform.h"
#include "platform/path/BezierPath.h"
#include "platform/time/Time.h"

namespace Module::Path {

void PathObjectMover::Update() {
  // The distance grows even while the path or object is unset, so an object assigned later starts
  // further along.
  _traveledDistance += Engine::Time::deltaTime() * _forwardVelocity;
  Engine::BezierPath* path = _pathComponent.get();
  Engine::Transform* moving = _movingObject.get();
  if (!path || !moving) return;
  moving->set_position(path->GetPointAtDistance(_traveledDistance));
  moving->set_rotation(
      Engine::Quaternion::Slerp(moving->rotation(), path->GetRotationAtDistance(_traveledDistance), _angulerVelocity));
}

}  // namespace Module::Path
