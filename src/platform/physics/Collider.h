#pragma once
// The base of every collider. A collider takes part in the physics world of the current
// context while it is enabled on an object active in the hierarchy. With a Rigidbody on the
// same object it is that body's shape; without one it is static, and it follows its
// transform when something moves it (from then on it is swept like a kinematic body, so
// triggers fire for objects moved by setting their transform). A trigger reports enter and
// exit and pushes nothing. Setters take effect at once (the world rebuilds the collider).
#include <memory>

#include "platform/math/Vector.h"
#include "platform/object/Component.h"
#include "platform/physics/PhysicsShape.h"

namespace Engine {

class Rigidbody;

class Collider : public Behaviour {
 public:
  bool isTrigger() const { return isTrigger_; }
  void set_isTrigger(bool value);
  // The rigidbody this collider moves with, or null when it is static.
  Rigidbody* attachedRigidbody() const;

  // Builds the Bullet shape for an object of this lossy scale; null when the collider has
  // nothing to simulate (an empty or broken mesh, reported by the collider).
  virtual std::unique_ptr<PhysicsShape> BuildShape(Vector3 scale) const = 0;

  template <class D>
  static void Describe(D& d) {
    d.Field("isTrigger", &Collider::isTrigger_);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // After a change of the shape's parameters: the world rebuilds it when it holds it.
  void ShapeChanged();

  bool isTrigger_ = false;

 private:
  friend class PhysicsWorld;
  bool inPhysics_ = false;
};

}  // namespace Engine
