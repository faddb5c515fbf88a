#pragma once
// A collider's shape as Bullet simulates it, built for one scale of the collider's object,
// with the storage a triangle mesh needs (Bullet reads the arrays in place). Owned by the
// physics world's record of the collider; rebuilt whenever the collider changes.
#include <btBulletCollisionCommon.h>

#include <memory>
#include <vector>

#include "platform/math/Vector.h"

namespace Engine {

struct PhysicsShape {
  // The shape's frame in the transform's frame (the collider's centre, scaled).
  btTransform offset = btTransform::getIdentity();
  // Triangle meshes: scaled vertex positions (x y z), indices, texture coordinates.
  std::vector<btScalar> vertices;
  std::vector<int> indices;
  std::vector<Vector2> uv;
  std::unique_ptr<btTriangleIndexVertexArray> meshArray;
  // Last, so it goes before the arrays it reads.
  std::unique_ptr<btCollisionShape> shape;
};

}  // namespace Engine
