/*
 * Carries an object from a start point toward an end point while drag input shifts a second object
 * sideways, until a path is chosen. Initialize hands this controller to the gates and places the
 * moving object. Update advances and turns it each frame, and applies the sideways offset gathered
 * by OnDragCallback. ChoosePath stores the path, raises the events and stops that movement.
 */
#include "evolution/runner/EvolutionPathChoiceController.h"

#include <algorithm>

#include "evolution/runner/EvolutionPathChoiceGate.h"
#include "platform/object/Transform.h"
#include "platform/path/BezierPath.h"
#include "platform/time/Time.h"

namespace GameFramework::EvolutionRunner {
namespace {

// The rotation that looks from one point toward another; identity when they coincide.
Engine::Quaternion LookFromTo(Engine::Vector3 from, Engine::Vector3 to) {
  const Engine::Vector3 direction = to - from;
  // The limit is on the squared length, so points closer than 1e-5 count as coinciding; they give
  // no usable direction to look along.
  if (direction.sqrMagnitude() < 1e-10f) return Engine::Quaternion::identity();
  return Engine::Quaternion::LookRotation(direction);
}

}  // namespace

void EvolutionPathChoiceController::Start() {
  if (_initializeOnStart) Initialize();
}

void EvolutionPathChoiceController::Initialize() {
  if (_isInitialized) return;
  for (auto& gate : _evolutionPathChoiceGates)
    if (EvolutionPathChoiceGate* g = gate.get()) g->SetEvolutionPathChoiceController(this);
  Engine::Transform* moving = _movingObject.get();
  Engine::Transform* start = _startingPoint.get();
  Engine::Transform* end = _endingPoint.get();
  // Placement needs both objects; without an end point the moving object keeps its rotation.
  if (moving && start) {
    moving->set_position(start->position());
    if (end) moving->set_rotation(LookFromTo(start->position(), end->position()));
  }
  _isInitialized = true;
}

void EvolutionPathChoiceController::Reset() {
  for (auto& gate : _evolutionPathChoiceGates)
    if (EvolutionPathChoiceGate* g = gate.get()) g->Reset();
}

void EvolutionPathChoiceController::Update() {
  // The base input update runs even before initialization and after a choice.
  UserTouchInput::Update();
  if (!_isInitialized || _isPathChoosed) return;
  Engine::Transform* moving = _movingObject.get();
  Engine::Transform* end = _endingPoint.get();
  if (!moving || !end) return;
  const float dt = Engine::Time::deltaTime();
  const Engine::Vector3 target = end->position();
  // MoveTowards stops at the target instead of overshooting. At velocity 5 and a frame of 0.02 s
  // the step is 0.1.
  moving->set_position(Engine::Vector3::MoveTowards(moving->position(), target, dt * _forwardVelocity));
  moving->set_rotation(
      Engine::Quaternion::Slerp(moving->rotation(), LookFromTo(moving->position(), target), dt * _angulerVelocity));
  if (Engine::Transform* strafing = _strafingObject.get()) strafing->set_localPosition({_dragValue, 0, 0});
}

void EvolutionPathChoiceController::OnDragCallback(Engine::Vector3 dragValue, int) {
  // Drags accumulate into one offset: with _horizontalArea 2, an offset of 1.9 plus 0.3 stays at
  // 2. The area must not be negative, or the clamp bounds would be reversed.
  _dragValue = std::clamp(_dragValue + dragValue.x * Engine::Time::deltaTime() * _strafeVelocity, -_horizontalArea,
                          _horizontalArea);
}

void EvolutionPathChoiceController::ChoosePath(Engine::BezierPath* path, EvolutionPathChoiceGate* gate) {
  // The first choice wins; later calls change nothing.
  if (_isPathChoosed) return;
  _pathReference = path;
  OnPathChoosed(path);
  // The gate is optional, and its own event follows the controller's.
  if (gate) gate->OnPathSelected().Invoke();
  _isPathChoosed = true;
}

}  // namespace GameFramework::EvolutionRunner
