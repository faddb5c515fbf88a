/*
 * Builds a Bullet box from a scaled size and centre, and reports each edit through ShapeChanged.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

#include "platform/physics/BulletConvert.h"

namespace Engine {

void BoxCollider::set_center(Vector3 value) {
  center_ = value;
  ShapeChanged();
}

void BoxCollider::set_size(Vector3 value) {
  size_ = value;
  ShapeChanged();
}

std::unique_ptr<PhysicsShape> BoxCollider::BuildShape(Vector3 scale) const {
  auto s = std::make_unique<PhysicsShape>();
  const Vector3 half = Vector3::Scale(size_, scale) * 0.5f;
  // Bullet takes half extents, and a mirroring scale must not make them negative: size 2 at scale
  // -3 gives 3. The centre below keeps its sign.
  s->shape = std::make_unique<btBoxShape>(btVector3(std::abs(half.x), std::abs(half.y), std::abs(half.z)));
  s->offset.setOrigin(detail::ToBt(Vector3::Scale(center_, scale)));
  return s;
}

}  // namespace Engine
