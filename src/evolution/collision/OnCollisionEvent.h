#pragma once
// Base of components that react to the solid contacts of their own scene object: when
// created it subscribes its two callbacks to the OnCollisionEventListener there (which
// content must put on the object; without one it reports and receives nothing). The
// subscriptions last as long as both components live. A derived class that overrides Awake
// calls this one first.
#include "platform/object/Component.h"

namespace Engine {
struct Collision;
}

namespace Module::CollisionDetection {

class OnCollisionEvent : public Engine::Behaviour {
 public:
  virtual void OnCollisionEnterCallback(const Engine::Collision& collision) = 0;
  virtual void OnCollisionExitCallback(const Engine::Collision& collision) = 0;

 protected:
  void Awake() override;
};

}  // namespace Module::CollisionDetection
