#pragma once
// The runner character of the evolution runner: carries _movingObject along a Bézier path at
// _forwardVelocity (x _forwardVelocityMultiplier), turning it toward the path's rotation by
// the per-frame fraction _angulerVelocity, while horizontal drags shift _strafingObject
// sideways within +-_maxStrafeDistance. One unit before the path's end the run stops and
// OnRunEndEvent is raised, once per run. A path-choice section, when linked, starts the run
// on the path it chooses and hands the same path to the multiplier area. The age lives in the
// EvolutionManager, changed by what the character's colliders touch on the way.
// Abstract: a game's runner class implements the four touch callbacks and decides what the
// end of the run means. Main thread; no allocation per frame.
#include "evolution/runner/EvolutionMultiplierAreaController.h"
#include "evolution/runner/EvolutionPathChoiceController.h"
#include "evolution/shared/IInitializeAndResetState.h"
#include "input/UserTouchInput.h"
#include "platform/event/Event.h"
#include "platform/math/Vector.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/path/BezierPath.h"

namespace GameFramework::EvolutionRunner {

class EvolvingObject : public Module::UserInput::UserTouchInput, public Shared::IInitializeAndResetState {
 public:
  Engine::Event<> OnRunEndEvent;

  EvolutionMultiplierAreaController* EvolutionMultiplierAreaControllerReference() const {
    return _evolutionMultiplierAreaController.get();
  }
  Engine::Transform* MovingObject() const { return _movingObject.get(); }
  Engine::Transform* StrafingObject() const { return _strafingObject.get(); }
  Engine::BezierPath* PathReference() const { return _pathReference.get(); }
  // Within [0, length of the path in use], even after the last step overshoots.
  float TraveledDistance() const;
  // The path's point at the traveled distance (loop rule), without the offset.
  Engine::Vector3 TraveledPosition() const;
  bool IsMoveAlongThePath() const { return _isMoveAlongThePath; }
  bool IsStrafingEnabled() const { return _isStrafingEnabled; }
  float HorizontalDragValue() const { return _horizontalDragValue; }

  // Starts a run from distance 0 of the path in use (the default path when none was set).
  void Initialize() override;
  // Stops where it is; drags are no longer applied.
  void Reset() override;
  void SetPathReference(Engine::BezierPath* path) { _pathReference = path; }
  void SetStrafeStatus(bool enabled) { _isStrafingEnabled = enabled; }
  void OverrideForwardVelocityMultiplier(float multiplier) { _forwardVelocityMultiplier = multiplier; }
  // 0 far left, 0.5 centre, 1 far right (clamped).
  void OverrideStrafeHorizontalPosition(float value);
  void OverrideOffsetPosition(Engine::Vector3 offset) { _movingObjectPostionOffset = offset; }

  Engine::Ref<Engine::BezierPath> _defaultPathReference;
  Engine::Ref<EvolutionPathChoiceController> _evolutionPathChoiceController;
  Engine::Ref<EvolutionMultiplierAreaController> _evolutionMultiplierAreaController;
  Engine::Vector3 _movingObjectPostionOffset;
  Engine::Ref<Engine::Transform> _movingObject;
  Engine::Ref<Engine::Transform> _strafingObject;
  float _strafeVelocity = 0;
  float _maxStrafeDistance = 1;
  float _forwardVelocity = 0;
  float _angulerVelocity = 0.1f;

  template <class D>
  static void Describe(D& d) {
    d.Field("_defaultPathReference", &EvolvingObject::_defaultPathReference);
    d.Field("_evolutionPathChoiceController", &EvolvingObject::_evolutionPathChoiceController);
    d.Field("_evolutionMultiplierAreaController", &EvolvingObject::_evolutionMultiplierAreaController);
    d.Field("_movingObjectPostionOffset", &EvolvingObject::_movingObjectPostionOffset);
    d.Field("_movingObject", &EvolvingObject::_movingObject);
    d.Field("_strafingObject", &EvolvingObject::_strafingObject);
    d.Field("_strafeVelocity", &EvolvingObject::_strafeVelocity);
    d.Field("_maxStrafeDistance", &EvolvingObject::_maxStrafeDistance);
    d.Field("_forwardVelocity", &EvolvingObject::_forwardVelocity);
    d.Field("_angulerVelocity", &EvolvingObject::_angulerVelocity);
    d.Method("Initialize", &EvolvingObject::Initialize);
    d.Method("Reset", &EvolvingObject::Reset);
    d.Method("SetStrafeStatus", &EvolvingObject::SetStrafeStatus);
    d.Method("OverrideForwardVelocityMultiplier", &EvolvingObject::OverrideForwardVelocityMultiplier);
    d.Method("OverrideStrafeHorizontalPosition", &EvolvingObject::OverrideStrafeHorizontalPosition);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OnChoosingPath(Engine::BezierPath* path);
  void OnRecieveDragCallback(Engine::Vector3 drag, int touchIndex);

  bool _isMoveAlongThePath = false;
  bool _isStrafingEnabled = true;
  float _traveledDistance = 0;
  float _horizontalDragValue = 0;
  float _forwardVelocityMultiplier = 1;
  Engine::Vector3 _initialLocalPositionOfStrafe;
  Engine::Vector3 _localPositionOfStrafe;
  Engine::Ref<Engine::BezierPath> _pathReference;
  Engine::Ref<EvolutionPathChoiceController> subscribedChoice_;
  Engine::EventToken choiceToken_ = 0;
  Engine::EventToken dragToken_ = 0;
};

}  // namespace GameFramework::EvolutionRunner
