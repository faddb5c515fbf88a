/*
 * Passes the engine's collision calls on to the two events, skipping Invoke while nobody has
 * subscribed; the record travels on by reference.
 */
#include "evolution/collision/OnCollisionEventListener.h"

namespace Module::CollisionDetection {

void OnCollisionEventListener::OnCollisionEnter(const Engine::Collision& collision) {
  if (OnCollisionEnterEvent.HasListeners()) OnCollisionEnterEvent.Invoke(collision);
}

void OnCollisionEventListener::OnCollisionExit(const Engine::Collision& collision) {
  if (OnCollisionExitEvent.HasListeners()) OnCollisionExitEvent.Invoke(collision);
}

}  // namespace Module::CollisionDetection
