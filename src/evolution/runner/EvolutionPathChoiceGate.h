#pragma once
// One choice of a path-choice section: any collider entering its trigger chooses this gate's
// path on its controller (only the section's first choice counts) and, when it does, runs
// the gate's editor calls. A gate its controller has not listed cannot choose. Main thread.
#include "evolution/collision/OnTriggerEvent.h"
#include "evolution/shared/IInitializeAndResetState.h"
#include "platform/content/CallList.h"
#include "platform/object/Object.h"
#include "platform/path/BezierPath.h"

namespace GameFramework::EvolutionRunner {

class EvolutionPathChoiceController;

class EvolutionPathChoiceGate : public Module::CollisionDetection::OnTriggerEvent,
                                public Shared::IInitializeAndResetState {
 public:
  Engine::CallList<>& OnPathSelected() { return _onPathSelected; }
  Engine::BezierPath* PathReference() const { return _pathReference.get(); }

  void SetEvolutionPathChoiceController(EvolutionPathChoiceController* controller);
  void Initialize() override {}
  void Reset() override {}

  Engine::Ref<Engine::BezierPath> _pathReference;
  Engine::CallList<> _onPathSelected;

  template <class D>
  static void Describe(D& d) {
    d.Field("_pathReference", &EvolutionPathChoiceGate::_pathReference);
    d.Field("_onPathSelected", &EvolutionPathChoiceGate::_onPathSelected);
  }

 protected:
  void OnTriggerEnterCallback(Engine::Collider* other) override;
  void OnTriggerExitCallback(Engine::Collider*) override {}

 private:
  Engine::Ref<EvolutionPathChoiceController> _evolutionPathChoiceController;
};

}  // namespace GameFramework::EvolutionRunner
