/*
 * Builds a Bullet sphere from a local centre and radius, calling ShapeChanged after either is set.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletConvert.h"

namespace Engine {

void SphereCollider::set_center(Vector3 value) {
  center_ = value;
  ShapeChanged();
}

void SphereCollider::set_radius(float value) {
  radius_ = value;
  ShapeChanged();
}

std::unique_ptr<PhysicsShape> SphereCollider::BuildShape(Vector3 scale) const {
  auto s = std::make_unique<PhysicsShape>();
  // A sphere cannot stretch, so radius 0.5 under scale (1, -3, 2) becomes 1.5.
  const float largest = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
  s->shape = std::make_unique<btSphereShape>(std::abs(radius_) * largest);
  s->offset.setOrigin(detail::ToBt(Vector3::Scale(center_, scale)));
  return s;
}

}  // namespace Engine
