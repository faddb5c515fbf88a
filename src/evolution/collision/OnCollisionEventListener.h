#pragma once
// Re-raises the solid contacts of the colliders on its own scene object as notifications
// carrying the engine's collision record (valid for the call only): any number of
// subscribers, each called once per contact in subscription order.
#include "platform/event/Event.h"
#include "platform/object/Component.h"
#include "platform/physics/CollisionListener.h"

namespace Engine {
struct Collision;
}

namespace Module::CollisionDetection {

class OnCollisionEventListener : public Engine::Behaviour, public Engine::CollisionListener {
 public:
  Engine::Event<const Engine::Collision&> OnCollisionEnterEvent;
  Engine::Event<const Engine::Collision&> OnCollisionExitEvent;

  void OnCollisionEnter(const Engine::Collision& collision) override;
  void OnCollisionExit(const Engine::Collision& collision) override;
};

}  // namespace Module::CollisionDetection
