/*
 * On contact, sets the passed flag, marks the change for the report and hides the visual. The
 * report's subscription lasts from enable to disable, inside the base class's own.
 */
#include "evolution/game/RunnerCollector.h"

namespace Game::Scripts {

void RunnerCollector::OnEnable() {
  Collector::OnEnable();
  report_.Subscribe(gameObject(), "collector");
}

void RunnerCollector::OnDisable() {
  report_.Unsubscribe();
  Collector::OnDisable();
}

void RunnerCollector::OnCollidedWithCollectorCallback(Engine::Collider*) {
  _isPassed = true;
  report_.Mark(Parameter(), InteractableValue());
  if (Engine::GameObject* visual = _visual.get()) visual->SetActive(false);
}

}  // namespace Game::Scripts
