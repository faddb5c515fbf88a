/*
 * Eases an angular velocity toward its target or toward zero and turns the object by that velocity
 * times the frame time; _isRotating picks the goal and _isInitialized gates Update.
 */
#include "evolution/extras/Rotation.h"

#include "evolution/extras/EaseVector.h"
#include "platform/object/Transform.h"
#include "platform/time/Time.h"

namespace GameFramework::Extras {

using Engine::Vector3;

void Rotation::Awake() {
  if (_isInitializedOnAwake) Initialize();
}

void Rotation::Initialize() {
  _isInitialized = true;
  _isRotating = true;
}

void Rotation::Reset() { _isRotating = false; }

void Rotation::Update() {
  if (!_isInitialized) return;
  const float dt = Engine::Time::deltaTime();
  if (_isRotating) {
    // With an acceleration of 90 and dt of 0.02, each axis changes by at most 1.8 this frame.
    _rotationCurrentAngulerVelocity =
        EaseVector::Toward(_rotationCurrentAngulerVelocity, _angulerVelocity, _angulerAcceleration * dt);
  } else {
    _rotationCurrentAngulerVelocity =
        EaseVector::Toward(_rotationCurrentAngulerVelocity, Vector3::zero(), _angulerDeceleration * dt);
    // Clearing the flag ends the spin from the next frame on; the Rotate below still runs.
    if (_rotationCurrentAngulerVelocity.sqrMagnitude() < 1e-10f) _isInitialized = false;
  }
  if (Engine::Transform* rotating = _rotatingObject.get()) rotating->Rotate(_rotationCurrentAngulerVelocity * dt);
}

}  // namespace GameFramework::Extras
