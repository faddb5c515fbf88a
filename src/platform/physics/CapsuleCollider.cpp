/*
 * Builds a Bullet capsule along one of three axes from a scaled radius, height and centre. The
 * setters store their value before calling ShapeChanged, and BuildShape reads the fields afresh.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/physics/BulletConvert.h"

namespace Engine {

void CapsuleCollider::set_center(Vector3 value) {
  center_ = value;
  ShapeChanged();
}

void CapsuleCollider::set_radius(float value) {
  radius_ = value;
  ShapeChanged();
}

void CapsuleCollider::set_height(float value) {
  height_ = value;
  ShapeChanged();
}

void CapsuleCollider::set_direction(int value) {
  direction_ = value;
  ShapeChanged();
}

std::unique_ptr<PhysicsShape> CapsuleCollider::BuildShape(Vector3 scale) const {
  int axis = direction_;
  if (axis < 0 || axis > 2) {
    // Only the local axis is corrected; direction_ keeps its value, so each later build warns
    // again.
    Log::Warning("CapsuleCollider on \"" + (gameObject() ? gameObject()->name() : std::string()) + "\": direction " +
                 std::to_string(direction_) + " is not 0 (x), 1 (y) or 2 (z); using 1 (y)");
    axis = 1;
  }
  const float a[3] = {std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)};
  // A capsule's section stays round, so the larger of the two cross scales wins.
  const float across = std::max(a[(axis + 1) % 3], a[(axis + 2) % 3]);
  const float radius = std::abs(radius_) * across;
  // Bullet wants the length without the caps. Height 2 and radius 0.5 leave 1 at unit scale;
  // tripling a cross axis makes the radius 1.5 and the cylinder 0, a sphere.
  const float cylinder = std::max(0.0f, std::abs(height_) * a[axis] - 2 * radius);
  auto s = std::make_unique<PhysicsShape>();
  if (axis == 0) s->shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
  else if (axis == 1) s->shape = std::make_unique<btCapsuleShape>(radius, cylinder);
  else s->shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
  s->offset.setOrigin(detail::ToBt(Vector3::Scale(center_, scale)));
  return s;
}

}  // namespace Engine
