#pragma once
// A body held in place until ExecuteForce releases it: optionally detached from its parent
// (keeping its world placement), made dynamic with gravity and pushed along the configured
// direction. Content puts a rigid body on its object.
#include "platform/math/Vector.h"
#include "platform/object/Component.h"
#include "platform/physics/ForceMode.h"

namespace Project::Physics {

class RandomPhysicsForce : public Engine::Behaviour {
 public:
  void ExecuteForce();

  template <class D>
  static void Describe(D& d) {
    d.Field("_makeParentNull", &RandomPhysicsForce::_makeParentNull);
    d.Field("_forceMode", &RandomPhysicsForce::_forceMode);
    d.Field("_force", &RandomPhysicsForce::_force);
    d.Field("_forceDirection", &RandomPhysicsForce::_forceDirection);
    d.Method("ExecuteForce", &RandomPhysicsForce::ExecuteForce);
  }

  bool _makeParentNull = false;
  Engine::ForceMode _forceMode = Engine::ForceMode::Force;
  float _force = 100;
  Engine::Vector3 _forceDirection{0, 1, 0};
};

}  // namespace Project::Physics
