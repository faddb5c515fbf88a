/*
 * Keeps mass, drag, gravity use and the kinematic choice in fields, and copies them all onto one
 * Bullet body in ApplySettings. Velocities, forces and sleep state have no fields here: their
 * calls read or change the Bullet body directly. That body lives as long as the component, so
 * these calls also work while it is outside a world.
 */
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorld.h"

namespace Engine {

using detail::FromBt;
using detail::ToBt;

Rigidbody::Rigidbody() {
  // No motion state is given, so poses are read from and written to the body itself. The shape is
  // null too, which ApplySettings has to allow for.
  btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, nullptr);
  body_ = std::make_unique<btRigidBody>(info);
}

Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() { PhysicsWorld::Enter(*gameObject(), inPhysics_); }

void Rigidbody::OnDisable() { PhysicsWorld::Leave(*gameObject(), inPhysics_); }

void Rigidbody::ApplySettings() {
  btRigidBody& b = *body_;
  const btCollisionShape* shape = b.getCollisionShape();
  int flags = b.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (isKinematic_) {
    // Bullet marks a body of zero mass as static, so the flags are written after the mass to leave
    // only the kinematic one.
    b.setMassProps(0, btVector3(0, 0, 0));
    b.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    b.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    // The floor keeps a dynamic body's mass above zero, which Bullet would take to mean immovable.
    const float mass = std::max(mass_, 1e-7f);
    btVector3 inertia(0, 0, 0);
    if (shape && shape->isConvex()) {
      shape->calculateLocalInertia(mass, inertia);
    } else {
      // Meshes and shapeless bodies: the inertia of their bounds, or of a unit sphere.
      btVector3 lo(-0.5f, -0.5f, -0.5f), hi(0.5f, 0.5f, 0.5f);
      // A shapeless body keeps the half-unit bounds: mass 1 gives 1/12 * (1 + 1) = 1/6 about each
      // axis.
      if (shape && shape->getShapeType() != EMPTY_SHAPE_PROXYTYPE) shape->getAabb(btTransform::getIdentity(), lo, hi);
      btBoxShape(((hi - lo) * 0.5f).absolute()).calculateLocalInertia(mass, inertia);
    }
    b.setCollisionFlags(flags);
    b.setMassProps(mass, inertia);
    b.updateInertiaTensor();
    // Only the forced call can leave DISABLE_DEACTIVATION; without it a formerly kinematic body
    // would never fall asleep.
    if (b.getActivationState() == DISABLE_DEACTIVATION) b.forceActivationState(ACTIVE_TAG);
  }
  // Drag d gives v' = -d v; Bullet damps by (1 - c) per second.
  b.setDamping(1 - std::exp(-std::max(drag_, 0.0f)), 1 - std::exp(-std::max(angularDrag_, 0.0f)));
  if (useGravity_) {
    b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    if (PhysicsWorld* world = PhysicsWorld::Current()) b.setGravity(ToBt(world->gravity()));
  } else {
    // The flag stops the world from giving the body its own gravity when it is added or the
    // world's gravity changes.
    b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.setGravity(btVector3(0, 0, 0));
  }
}

void Rigidbody::set_mass(float value) {
  mass_ = value;
  ApplySettings();
}

// A drag of 1 becomes a damping of 0.632, leaving about 0.368 of the velocity after one second;
// negative drag counts as zero.
void Rigidbody::set_drag(float value) {
  drag_ = value;
  ApplySettings();
}

void Rigidbody::set_angularDrag(float value) {
  angularDrag_ = value;
  ApplySettings();
}

void Rigidbody::set_useGravity(bool value) {
  useGravity_ = value;
  ApplySettings();
}

void Rigidbody::set_isKinematic(bool value) {
  if (isKinematic_ == value) return;
  isKinematic_ = value;
  // The field is already updated here, because ApplySettings reads it to choose the kind of body.
  if (PhysicsWorld* world = PhysicsWorld::Current(); world && inPhysics_) world->BodyTypeChanged(*this);
  else ApplySettings();
  if (!value) body_->activate(true);
}

Vector3 Rigidbody::velocity() const { return FromBt(body_->getLinearVelocity()); }

void Rigidbody::set_velocity(Vector3 value) {
  body_->setLinearVelocity(ToBt(value));
  // Bullet does not move a sleeping body, so a non-zero velocity has to wake it; setting zero lets
  // it sleep on.
  if (value.sqrMagnitude() > 0) body_->activate(true);
}

Vector3 Rigidbody::angularVelocity() const { return FromBt(body_->getAngularVelocity()); }

void Rigidbody::set_angularVelocity(Vector3 value) {
  body_->setAngularVelocity(ToBt(value));
  if (value.sqrMagnitude() > 0) body_->activate(true);
}

Vector3 Rigidbody::position() const { return FromBt(body_->getWorldTransform().getOrigin()); }

void Rigidbody::Sleep() {
  if (isKinematic_) return;
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
  body_->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (!isKinematic_) body_->activate(true);
}

bool Rigidbody::IsSleeping() const { return !isKinematic_ && body_->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  if (isKinematic_) return;
  const btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force: body_->applyCentralForce(f); break;
    // Bullet divides a force by the mass, so multiplying first cancels it: acceleration 2 on mass
    // 4 applies force 8. The floor matches the one in ApplySettings.
    case ForceMode::Acceleration: body_->applyCentralForce(f * std::max(mass_, 1e-7f)); break;
    case ForceMode::Impulse: body_->applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: body_->setLinearVelocity(body_->getLinearVelocity() + f); break;
  }
  body_->activate(true);
}

}  // namespace Engine
