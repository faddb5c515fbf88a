/*
 * Drives a run frame by frame: Initialize arms it, Update advances a distance counter and moves
 * the object toward the path point at that distance, and the end check disarms it. Drags only
 * change a stored sideways offset, which Update then writes to the strafing object. A path choice
 * replaces the path and restarts the run through the same Initialize. The subscriptions behind
 * drags and choices last from OnEnable to OnDisable.
 */
#include "evolution/runner/EvolvingObject.h"

#include <algorithm>

#include "evolution/runner/EvolutionMultiplierAreaController.h"
#include "evolution/runner/EvolutionPathChoiceController.h"
#include "platform/log/Log.h"
#include "platform/object/Transform.h"
#include "platform/path/BezierPath.h"
#include "platform/time/Time.h"

namespace GameFramework::EvolutionRunner {

void EvolvingObject::OnEnable() {
  UserTouchInput::OnEnable();
  if (EvolutionPathChoiceController* choice = _evolutionPathChoiceController.get()) {
    // The controller subscribed to is remembered apart from the public field, so OnDisable removes
    // the handler from the right one even if the field is reassigned meanwhile.
    subscribedChoice_ = choice;
    choiceToken_ = choice->OnPathChoosed += [this](Engine::BezierPath* path) { OnChoosingPath(path); };
  }
  dragToken_ = OnDrag += [this](Engine::Vector3 drag, int index) { OnRecieveDragCallback(drag, index); };
}

void EvolvingObject::OnDisable() {
  UserTouchInput::OnDisable();
  // The handlers capture a raw this, so they must be gone before the object dies.
  if (EvolutionPathChoiceController* choice = subscribedChoice_.get()) choice->OnPathChoosed.Remove(choiceToken_);
  subscribedChoice_.reset();
  choiceToken_ = 0;
  OnDrag.Remove(dragToken_);
  dragToken_ = 0;
}

// With no path the length is 0, so the result is 0 too.
float EvolvingObject::TraveledDistance() const {
  const Engine::BezierPath* path = _pathReference.get();
  const float length = path ? path->length() : 0.0f;
  return std::clamp(_traveledDistance, 0.0f, length);
}

Engine::Vector3 EvolvingObject::TraveledPosition() const {
  const Engine::BezierPath* path = _pathReference.get();
  return path ? path->GetPointAtDistance(_traveledDistance) : Engine::Vector3::zero();
}

void EvolvingObject::OverrideStrafeHorizontalPosition(float value) {
  // Maps 0..1 onto the full width: with a maximum of 2, 0.75 gives 0.75 * 2 * 2 - 2 = 1, halfway
  // to the right.
  _horizontalDragValue = std::clamp(value, 0.0f, 1.0f) * 2 * _maxStrafeDistance - _maxStrafeDistance;
}

void EvolvingObject::OnRecieveDragCallback(Engine::Vector3 drag, int) {
  if (!_isMoveAlongThePath || !_isStrafingEnabled) return;
  _horizontalDragValue = std::clamp(_horizontalDragValue + drag.x * Engine::Time::deltaTime() * _strafeVelocity,
                                    -_maxStrafeDistance, _maxStrafeDistance);
}

void EvolvingObject::Update() {
  UserTouchInput::Update();
  if (!_isMoveAlongThePath) return;
  Engine::BezierPath* path = _pathReference.get();
  Engine::Transform* moving = _movingObject.get();
  if (!path || !moving) return;
  const float step = Engine::Time::deltaTime() * _forwardVelocity * _forwardVelocityMultiplier;
  // The target uses the distance before this frame's step is added, so the first frame after
  // Initialize aims at the start point, where the object already stands.
  const Engine::Vector3 target = path->GetPointAtDistance(_traveledDistance) + _movingObjectPostionOffset;
  moving->set_position(Engine::Vector3::MoveTowards(moving->position(), target, step));
  moving->set_rotation(
      Engine::Quaternion::Slerp(moving->rotation(), path->GetRotationAtDistance(_traveledDistance), _angulerVelocity));
  _localPositionOfStrafe = _initialLocalPositionOfStrafe + Engine::Vector3(1, 0, 0) * _horizontalDragValue;
  if (Engine::Transform* strafing = _strafingObject.get()) strafing->set_localPosition(_localPositionOfStrafe);
  _traveledDistance += step;
  if (_traveledDistance >= path->length() - 1) {
    // Both flags are cleared before the event is raised, so a handler that calls Initialize to
    // start another run is not undone afterwards. On a path of length 50 this happens once the
    // distance reaches 49.
    _isMoveAlongThePath = false;
    _isStrafingEnabled = false;
    OnRunEndEvent();
  }
}

void EvolvingObject::Initialize() {
  if (Engine::Transform* strafing = _strafingObject.get()) _initialLocalPositionOfStrafe = strafing->localPosition();
  // The default only fills a gap; a path set or chosen earlier is kept by later calls.
  if (!_pathReference) _pathReference = _defaultPathReference;
  Engine::BezierPath* path = _pathReference.get();
  if (!path) {
    Engine::Log::Error("EvolvingObject : no path is set; the run cannot start");
    return;
  }
  _traveledDistance = 0;
  if (Engine::Transform* moving = _movingObject.get())
    moving->set_position(path->GetPointAtDistance(0) + _movingObjectPostionOffset);
  _isMoveAlongThePath = true;
  _isStrafingEnabled = true;
}

void EvolvingObject::Reset() {
  _isMoveAlongThePath = false;
  _isStrafingEnabled = false;
}

void EvolvingObject::OnChoosingPath(Engine::BezierPath* path) {
  // The path must be stored before Initialize, which would otherwise start on the previous or
  // default one. The area likewise gets its path before it is initialised.
  _pathReference = path;
  if (EvolutionMultiplierAreaController* area = _evolutionMultiplierAreaController.get()) {
    area->SetEvolutionPath(path);
    area->Initialize();
  }
  Initialize();
}

}  // namespace GameFramework::EvolutionRunner
