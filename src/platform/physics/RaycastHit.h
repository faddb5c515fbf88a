#pragma once
// What a ray cast hit. triangleIndex and textureCoord are filled for mesh colliders only
// (-1 and zero elsewhere; textureCoord stays zero for a mesh without texture coordinates).
#include "platform/math/Vector.h"

namespace Engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the collider's body, or null for a static collider
  Transform* transform = nullptr;  // the collider's
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  int triangleIndex = -1;
  Vector2 textureCoord;
};

}  // namespace Engine
