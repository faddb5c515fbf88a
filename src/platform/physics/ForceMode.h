#pragma once
// How Rigidbody::AddForce reads its vector. Force and Acceleration act over the next
// physics step (and add up until it runs); Impulse and VelocityChange change the velocity
// at once. Force and Impulse are divided by the body's mass; Acceleration and
// VelocityChange ignore it. The values are the ones content files store.
namespace Engine {

enum class ForceMode {
  Force = 0,
  Impulse = 1,
  VelocityChange = 2,
  Acceleration = 5,
};

}  // namespace Engine
