#pragma once
// A rigid body: the first collider on the same object is its shape (a body without one
// still moves, and collides with nothing). It takes part in the physics world of the
// current context while enabled on an active object. Dynamic bodies are moved by the world
// and write their poses to their transforms after each step; kinematic ones follow their
// transforms (read before each step) and push dynamic bodies without being pushed.
// Velocities and forces apply to the body at once, in or out of the world.
#include <memory>

#include "platform/math/Vector.h"
#include "platform/object/Component.h"
#include "platform/physics/ForceMode.h"

class btRigidBody;
class btCollisionShape;

namespace Engine {

class Rigidbody : public Behaviour {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void set_mass(float value);
  // Linear and angular drag: the velocity falls by the factor 1 / (1 + drag) per second
  // (to first order), as the common engine convention has it.
  float drag() const { return drag_; }
  void set_drag(float value);
  float angularDrag() const { return angularDrag_; }
  void set_angularDrag(float value);
  bool useGravity() const { return useGravity_; }
  void set_useGravity(bool value);
  bool isKinematic() const { return isKinematic_; }
  void set_isKinematic(bool value);

  Vector3 velocity() const;
  void set_velocity(Vector3 value);
  Vector3 angularVelocity() const;  // radians per second
  void set_angularVelocity(Vector3 value);
  // The body's pose (its shape's frame), as the last step left it.
  Vector3 position() const;

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;
  // See ForceMode for how each mode reads `force`; kinematic bodies ignore forces.
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);

  btRigidBody* body() const { return body_.get(); }

  template <class D>
  static void Describe(D& d) {
    d.Field("mass", &Rigidbody::mass_);
    d.Field("drag", &Rigidbody::drag_);
    d.Field("angularDrag", &Rigidbody::angularDrag_);
    d.Field("useGravity", &Rigidbody::useGravity_);
    d.Field("isKinematic", &Rigidbody::isKinematic_);
    d.Method("Sleep", &Rigidbody::Sleep);
    d.Method("WakeUp", &Rigidbody::WakeUp);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  // Mass, inertia of the current shape, damping, gravity and the kinematic flags onto the body.
  void ApplySettings();

  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  bool inPhysics_ = false;
  std::unique_ptr<btRigidBody> body_;
};

}  // namespace Engine
