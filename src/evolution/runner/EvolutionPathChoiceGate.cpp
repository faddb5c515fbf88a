/*
 * Hands each trigger entry, with this gate's path and the gate itself, to the controller last set
 * here; while that reference yields null, a touch does nothing.
 */
#include "evolution/runner/EvolutionPathChoiceGate.h"

#include "evolution/runner/EvolutionPathChoiceController.h"
#include "platform/path/BezierPath.h"

namespace GameFramework::EvolutionRunner {

void EvolutionPathChoiceGate::SetEvolutionPathChoiceController(EvolutionPathChoiceController* controller) {
  _evolutionPathChoiceController = controller;
}

void EvolutionPathChoiceGate::OnTriggerEnterCallback(Engine::Collider*) {
  if (EvolutionPathChoiceController* controller = _evolutionPathChoiceController.get())
    controller->ChoosePath(_pathReference.get(), this);
}

}  // namespace GameFramework::EvolutionRunner
