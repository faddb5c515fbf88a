#pragma once
// Base of components that react to the trigger contacts of their own scene object: when
// created it subscribes its two callbacks to the OnTriggerEventListener there (which content
// must put on the object; without one it reports and receives nothing). The subscriptions
// last as long as both components live. A derived class that overrides Awake calls this one
// first; handlers it subscribes when enabled run after its own callbacks.
#include "platform/object/Component.h"

namespace Engine {
class Collider;
}

namespace Module::CollisionDetection {

class OnTriggerEvent : public Engine::Behaviour {
 public:
  virtual void OnTriggerEnterCallback(Engine::Collider* other) = 0;
  virtual void OnTriggerExitCallback(Engine::Collider* other) = 0;

 protected:
  void Awake() override;
};

}  // namespace Module::CollisionDetection
