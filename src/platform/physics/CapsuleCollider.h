#pragma once
// A capsule collider: centre in the object's local space, radius, total height (caps
// included; a height below twice the radius gives a sphere) and the axis it runs along
// (direction 0 = x, 1 = y, 2 = z).
#include "platform/physics/Collider.h"

namespace Engine {

class CapsuleCollider : public Collider {
 public:
  Vector3 center() const { return center_; }
  void set_center(Vector3 value);
  float radius() const { return radius_; }
  void set_radius(float value);
  float height() const { return height_; }
  void set_height(float value);
  int direction() const { return direction_; }
  void set_direction(int value);

  std::unique_ptr<PhysicsShape> BuildShape(Vector3 scale) const override;

  template <class D>
  static void Describe(D& d) {
    Collider::Describe(d);
    d.Field("center", &CapsuleCollider::center_);
    d.Field("radius", &CapsuleCollider::radius_);
    d.Field("height", &CapsuleCollider::height_);
    d.Field("direction", &CapsuleCollider::direction_);
  }

 private:
  Vector3 center_{};
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace Engine
