/*
 * A hit sets the passed flag, marks the change for the report and hides the visual; the report
 * listens only while the obstacle is enabled.
 */
#include "evolution/game/RunnerObstacle.h"

namespace Game::Scripts {

void RunnerObstacle::OnEnable() {
  Obstacle::OnEnable();
  report_.Subscribe(gameObject(), "obstacle");
}

void RunnerObstacle::OnDisable() {
  report_.Unsubscribe();
  Obstacle::OnDisable();
}

void RunnerObstacle::OnCollidedWithObstacleCallback(Engine::Collider*) {
  _isPassed = true;
  report_.Mark(Parameter(), InteractableValue());
  if (Engine::GameObject* visual = _visual.get()) visual->SetActive(false);
}

}  // namespace Game::Scripts
