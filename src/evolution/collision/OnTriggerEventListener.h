#pragma once
// Re-raises the trigger contacts of the colliders on its own scene object as notifications:
// any number of subscribers, each called once per contact in subscription order. Contacts
// arrive during the physics step, on the main thread.
#include "platform/event/Event.h"
#include "platform/object/Component.h"
#include "platform/physics/CollisionListener.h"

namespace Engine {
class Collider;
}

namespace Module::CollisionDetection {

class OnTriggerEventListener : public Engine::Behaviour, public Engine::CollisionListener {
 public:
  Engine::Event<Engine::Collider*> OnTriggerEnterEvent;
  Engine::Event<Engine::Collider*> OnTriggerExitEvent;

  void OnTriggerEnter(Engine::Collider* other) override;
  void OnTriggerExit(Engine::Collider* other) override;
};

}  // namespace Module::CollisionDetection
