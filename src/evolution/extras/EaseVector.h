#pragma once
// The movers' easing of a 3D speed toward a target: each axis moves by at most rate × delta,
// landing on the target exactly when nearer.
#include "platform/math/Mathf.h"
#include "platform/math/Vector.h"

namespace GameFramework::Extras {

class EaseVector {
 public:
  static Engine::Vector3 Toward(Engine::Vector3 current, Engine::Vector3 target, float maxDelta) {
    return {Engine::Mathf::MoveTowards(current.x, target.x, maxDelta),
            Engine::Mathf::MoveTowards(current.y, target.y, maxDelta),
            Engine::Mathf::MoveTowards(current.z, target.z, maxDelta)};
  }
};

}  // namespace GameFramework::Extras
