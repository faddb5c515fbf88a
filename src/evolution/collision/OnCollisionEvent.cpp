/*
 * Connects a component to the listener beside it: Awake looks the listener up and adds two lambdas
 * that forward enter and exit contacts to the virtual callbacks.
 */
#include "evolution/collision/OnCollisionEvent.h"

#include "evolution/collision/OnCollisionEventListener.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"

namespace Module::CollisionDetection {

void OnCollisionEvent::Awake() {
  // Looked up once, here; a listener added to the object after Awake is not picked up.
  auto* listener = GetComponent<OnCollisionEventListener>();
  if (!listener) {
    Engine::Log::Error("OnCollisionEvent on '" + gameObject()->name() +
                       "' needs an OnCollisionEventListener on the same object; it will receive no contacts");
    return;
  }
  // The listener may outlive this component: the calls check it is still there.
  Engine::Ref<OnCollisionEvent> self(this);
  // The Ref is captured by copy because the local ends with Awake.
  listener->OnCollisionEnterEvent.Add([self](const Engine::Collision& collision) {
    if (auto* s = self.get()) s->OnCollisionEnterCallback(collision);
  });
  listener->OnCollisionExitEvent.Add([self](const Engine::Collision& collision) {
    if (auto* s = self.get()) s->OnCollisionExitCallback(collision);
  });
}

}  // namespace Module::CollisionDetection
