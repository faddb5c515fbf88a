#pragma once
// A sphere collider: centre in the object's local space, radius scaled by the largest axis
// of the object's scale.
#include "platform/physics/Collider.h"

namespace Engine {

class SphereCollider : public Collider {
 public:
  Vector3 center() const { return center_; }
  void set_center(Vector3 value);
  float radius() const { return radius_; }
  void set_radius(float value);

  std::unique_ptr<PhysicsShape> BuildShape(Vector3 scale) const override;

  template <class D>
  static void Describe(D& d) {
    Collider::Describe(d);
    d.Field("center", &SphereCollider::center_);
    d.Field("radius", &SphereCollider::radius_);
  }

 private:
  Vector3 center_{};
  float radius_ = 0.5f;
};

}  // namespace Engine
