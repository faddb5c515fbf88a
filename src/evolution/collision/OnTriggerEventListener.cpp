/*
 * Hands the engine's trigger calls to the matching event with the other collider as argument, and
 * does nothing while that event has no subscribers.
 */
#include "evolution/collision/OnTriggerEventListener.h"

namespace Module::CollisionDetection {

void OnTriggerEventListener::OnTriggerEnter(Engine::Collider* other) {
  if (OnTriggerEnterEvent.HasListeners()) OnTriggerEnterEvent.Invoke(other);
}

void OnTriggerEventListener::OnTriggerExit(Engine::Collider* other) {
  if (OnTriggerExitEvent.HasListeners()) OnTriggerExitEvent.Invoke(other);
}

}  // namespace Module::CollisionDetection
