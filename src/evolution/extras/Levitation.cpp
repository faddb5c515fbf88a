/*
 * Advances a phase per axis by an eased velocity and maps its sine to a local position. Initialize
 * and Reset only prepare state; Update does the moving and clears _isInitialized itself once the
 * slowdown ends.
 */
#include "evolution/extras/Levitation.h"

#include <cmath>

#include "evolution/extras/EaseVector.h"
#include "platform/math/Mathf.h"
#include "platform/object/Transform.h"
#include "platform/time/Time.h"

namespace GameFramework::Extras {

using Engine::Vector3;

void Levitation::Awake() {
  if (_isInitializedOnAwake) Initialize();
}

void Levitation::Initialize() {
  _isInitialized = true;
  _isAccelerating = true;
  // Only the phase restarts; the current velocity is kept, so a restart during slowdown speeds up
  // from there.
  _currentLevitationValue = Vector3::zero();
}

void Levitation::Reset() { _isAccelerating = false; }

void Levitation::Update() {
  if (!_isInitialized) return;
  const float dt = Engine::Time::deltaTime();
  if (_isAccelerating) {
    _levitationCurrentVelocity = EaseVector::Toward(_levitationCurrentVelocity, _levitationVelocity, _acceleration * dt);
  } else {
    _levitationCurrentVelocity = EaseVector::Toward(_levitationCurrentVelocity, Vector3::zero(), _deceleration * dt);
    // The limit is on the squared length, so a speed below 1e-5 counts as stopped. With
    // _deceleration at 0 a moving phase never gets there.
    if (_levitationCurrentVelocity.sqrMagnitude() < 1e-10f) _isInitialized = false;  // this frame still moves
  }
  _currentLevitationValue += _levitationCurrentVelocity * dt;
  // Sine's -1 to 1 becomes s from 0 to 1. With offset 1, lower -0.5 and upper 0.5, phase 0 gives s
  // = 0.5 and a result of 1, the middle of the swing.
  auto axis = [](float phase, float offset, float lower, float upper) {
    const float s = Engine::Mathf::Clamp01((std::sin(phase) + 1) / 2);
    return offset + lower + (upper - lower) * s;
  };
  const Vector3 position{
      axis(_currentLevitationValue.x, _startingOffsetForLevitation.x, _levitationLowerAplitude.x, _levitationUpperAmplitude.x),
      axis(_currentLevitationValue.y, _startingOffsetForLevitation.y, _levitationLowerAplitude.y, _levitationUpperAmplitude.y),
      axis(_currentLevitationValue.z, _startingOffsetForLevitation.z, _levitationLowerAplitude.z, _levitationUpperAmplitude.z)};
  if (Engine::Transform* levitating = _levitatingObject.get()) levitating->set_localPosition(position);
}

}  // namespace GameFramework::Extras
