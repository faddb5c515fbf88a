#pragma once
// Base of jump pads: a kinematic trigger (made so when created, without gravity) that hands a
// jump to every collider entering it from a layer of `_filteredLayer`: the concrete pad's
// OnApplyingJumpForce, then the entering object's IJumpForceApplied, if it has one. Content
// puts a collider and a rigid body on the pad's object.
#include "platform/object/Component.h"
#include "platform/physics/CollisionListener.h"
#include "platform/physics/ForceMode.h"

namespace Engine {
class Collider;
}

namespace Project::Physics {

class JumpPlatformBehaviour : public Engine::Behaviour, public Engine::CollisionListener {
 public:
  void OnTriggerEnter(Engine::Collider* other) override;

  template <class D>
  static void Describe(D& d) {
    d.Field("_filteredLayer", &JumpPlatformBehaviour::_filteredLayer);
    d.Field("_jumpForceMode", &JumpPlatformBehaviour::_jumpForceMode);
    d.Field("_jumpForce", &JumpPlatformBehaviour::_jumpForce);
  }

  int _filteredLayer = 0;
  Engine::ForceMode _jumpForceMode = Engine::ForceMode::Force;
  float _jumpForce = 0;

 protected:
  void Awake() override;
  // How the concrete pad applies `_jumpForce` in `_jumpForceMode` to what entered.
  virtual void OnApplyingJumpForce(Engine::Collider* other) = 0;
};

}  // namespace Project::Physics
