#pragma once
// Implemented by a component that takes the push of a PhysicsImpactBehaviour that hit its
// object: the force to apply and how to apply it.
#include "platform/math/Vector.h"
#include "platform/physics/ForceMode.h"

namespace Project::Physics {

class IPhysicsImpact {
 public:
  virtual ~IPhysicsImpact() = default;
  virtual void OnGotHit(Engine::Vector3 force, Engine::ForceMode forceMode) = 0;
};

}  // namespace Project::Physics
