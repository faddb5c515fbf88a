#pragma once
// One point of a contact, as the collider receiving the report sees it: the normal points
// from the other collider towards this one (the way this one is pushed out), and the
// separation is negative while the two overlap.
#include "platform/math/Vector.h"
#include "platform/object/Object.h"

namespace Engine {

class Collider;

struct ContactPoint {
  Vector3 point;
  Vector3 normal;
  float separation = 0;
  Ref<Collider> thisCollider;
  Ref<Collider> otherCollider;
};

}  // namespace Engine
