#pragma once
// The path-choice section before a run: carries the moving object straight from the starting
// point toward the ending point while a drag shifts the strafing object sideways (within
// +-_horizontalArea, applied at all times), until the first of its gates that is touched
// chooses the path the run continues on (OnPathChoosed; later gates are ignored). A section
// chooses once: Reset clears nothing and there is no way back. Main thread.
#include <vector>

#include "evolution/runner/EvolutionPathChoiceGate.h"
#include "evolution/shared/IInitializeAndResetState.h"
#include "input/UserTouchInput.h"
#include "platform/event/Event.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/path/BezierPath.h"

namespace GameFramework::EvolutionRunner {

class EvolutionPathChoiceController : public Module::UserInput::UserTouchInput, public Shared::IInitializeAndResetState {
 public:
  Engine::Event<Engine::BezierPath*> OnPathChoosed;

  // The chosen path, or null before the choice.
  Engine::BezierPath* PathReference() const { return _pathReference.get(); }
  bool IsInitialized() const { return _isInitialized; }
  bool IsPathChoosed() const { return _isPathChoosed; }
  float DragValue() const { return _dragValue; }

  void Initialize() override;
  void Reset() override;
  // Only the first call counts: it sets the path, raises OnPathChoosed and runs the gate's
  // editor calls.
  void ChoosePath(Engine::BezierPath* path, EvolutionPathChoiceGate* gate);

  bool _initializeOnStart = false;
  Engine::Ref<Engine::Transform> _movingObject;
  Engine::Ref<Engine::Transform> _strafingObject;
  Engine::Ref<Engine::Transform> _startingPoint;
  Engine::Ref<Engine::Transform> _endingPoint;
  float _forwardVelocity = 0;
  float _angulerVelocity = 0.1f;
  float _strafeVelocity = 0;
  float _horizontalArea = 0;
  std::vector<Engine::Ref<EvolutionPathChoiceGate>> _evolutionPathChoiceGates;

  template <class D>
  static void Describe(D& d) {
    d.Field("_initializeOnStart", &EvolutionPathChoiceController::_initializeOnStart);
    d.Field("_movingObject", &EvolutionPathChoiceController::_movingObject);
    d.Field("_strafingObject", &EvolutionPathChoiceController::_strafingObject);
    d.Field("_startingPoint", &EvolutionPathChoiceController::_startingPoint);
    d.Field("_endingPoint", &EvolutionPathChoiceController::_endingPoint);
    d.Field("_forwardVelocity", &EvolutionPathChoiceController::_forwardVelocity);
    d.Field("_angulerVelocity", &EvolutionPathChoiceController::_angulerVelocity);
    d.Field("_strafeVelocity", &EvolutionPathChoiceController::_strafeVelocity);
    d.Field("_horizontalArea", &EvolutionPathChoiceController::_horizontalArea);
    d.Field("_evolutionPathChoiceGates", &EvolutionPathChoiceController::_evolutionPathChoiceGates);
    d.Method("Initialize", &EvolutionPathChoiceController::Initialize);
    d.Method("Reset", &EvolutionPathChoiceController::Reset);
  }

 protected:
  void Start() override;
  void Update() override;

  void OnTouchDownCallback(Engine::Vector3, int) override {}
  void OnTouchCallback(Engine::Vector3, int) override {}
  void OnDragCallback(Engine::Vector3 dragValue, int touchCounter) override;
  void OnTouchUpCallback(Engine::Vector3, int) override {}

 private:
  Engine::Ref<Engine::BezierPath> _pathReference;
  bool _isInitialized = false;
  bool _isPathChoosed = false;
  float _dragValue = 0;
};

}  // namespace GameFramework::EvolutionRunner
