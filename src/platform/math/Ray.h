#pragma once
// A ray: an origin and a direction, normalised when the ray is made (a zero direction stays
// zero, and such a ray hits nothing). Cameras make them through screen points; physics
// casts them.
#include "platform/math/Vector.h"

namespace Engine {

struct Ray {
  Vector3 origin;
  Vector3 direction;
  Ray() = default;
  Ray(Vector3 o, Vector3 d) : origin(o), direction(d.normalized()) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace Engine
