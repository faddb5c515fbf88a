#pragma once
// A box collider: centre and size in the object's local space.
#include "platform/physics/Collider.h"

namespace Engine {

class BoxCollider : public Collider {
 public:
  Vector3 center() const { return center_; }
  void set_center(Vector3 value);
  Vector3 size() const { return size_; }
  void set_size(Vector3 value);

  std::unique_ptr<PhysicsShape> BuildShape(Vector3 scale) const override;

  template <class D>
  static void Describe(D& d) {
    Collider::Describe(d);
    d.Field("center", &BoxCollider::center_);
    d.Field("size", &BoxCollider::size_);
  }

 private:
  Vector3 center_{};
  Vector3 size_{1, 1, 1};
};

}  // namespace Engine
