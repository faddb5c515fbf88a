/*
 * Turns a stored fraction of a path into a position and, if enabled, a rotation. PassData only
 * fills the fields; the transform moves when ChangePositionAndRotation is called, which also uses
 * the latest _horizontal and _vertical.
 */
#include "evolution/path/ObjectPositionOnPath.h"

#include "platform/math/Mathf.h"
#include "platform/object/Transform.h"
#include "platform/path/BezierPath.h"

namespace Module::Path {

using Engine::Mathf;
using Engine::Vector3;

void ObjectPositionOnPath::PassData(Engine::BezierPath* path, float distanceTraveled, float maxHorizontalDisplacement,
                                    float maxVerticalDisplacement) {
  _path = path;
  _distanceTraveled = distanceTraveled;
  _maxHorizontalDisplacement = maxHorizontalDisplacement;
  _maxVerticalDisplacement = maxVerticalDisplacement;
  const float length = path ? path->length() : 0;
  // A path without length has one place to stand: its start.
  _forward = length > 0 ? distanceTraveled / length : 0;
}

void ObjectPositionOnPath::ChangePositionAndRotation() {
  Engine::BezierPath* path = _path.get();
  if (!path) return;
  // The fraction is applied to the present length, so the object keeps its relative place if the
  // path's length changes: 0.25 is 25 on a length of 100 and 50 on 200.
  const float d = path->length() * _forward;
  const Engine::Quaternion r = path->GetRotationAtDistance(d);
  const Vector3 p = path->GetPointAtDistance(d);
  const Vector3 right = r * Vector3{1, 0, 0};
  const Vector3 up = r * Vector3{0, 1, 0};
  // Maps 0 to 1 onto minus to plus the maximum: with a maximum of 2, 0.75 gives 3 - 2 = 1.
  const float hs = _maxHorizontalDisplacement * 2 * Mathf::Clamp01(_horizontal) - _maxHorizontalDisplacement;
  const float vs = _maxVerticalDisplacement * 2 * Mathf::Clamp01(_vertical) - _maxVerticalDisplacement;
  if (_rotationEnabled) transform()->set_rotation(r);
  // _positionOffset is added as it is, while the two displacements follow the path's rotation.
  transform()->set_position(p + _positionOffset + right * hs + up * vs);
}

}  // namespace Module::Path
