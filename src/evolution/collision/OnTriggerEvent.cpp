/*
 * Links a component to the trigger listener on its object, so that contacts reach the derived
 * class through two virtual callbacks once Awake has subscribed them.
 */
#include "evolution/collision/OnTriggerEvent.h"

#include "evolution/collision/OnTriggerEventListener.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"

namespace Module::CollisionDetection {

void OnTriggerEvent::Awake() {
  auto* listener = GetComponent<OnTriggerEventListener>();
  // Returning here leaves the component alive but unsubscribed; Awake does not try again later.
  if (!listener) {
    Engine::Log::Error("OnTriggerEvent on '" + gameObject()->name() +
                       "' needs an OnTriggerEventListener on the same object; it will receive no contacts");
    return;
  }
  // The listener may outlive this component: the calls check it is still there.
  Engine::Ref<OnTriggerEvent> self(this);
  listener->OnTriggerEnterEvent.Add([self](Engine::Collider* other) {
    if (auto* s = self.get()) s->OnTriggerEnterCallback(other);
  });
  // Each lambda holds its own copy of the Ref and drops the contact once get() gives null.
  listener->OnTriggerExitEvent.Add([self](Engine::Collider* other) {
    if (auto* s = self.get()) s->OnTriggerExitCallback(other);
  });
}

}  // namespace Module::CollisionDetection
