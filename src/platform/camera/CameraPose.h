#pragma once
// Where a camera is and where it looks: a world position and a world rotation. A value type.
#include "platform/math/Vector.h"

namespace Engine {

struct CameraPose {
  Vector3 position;
  Quaternion rotation;

  // Position lerped, rotation slerped, by weight in [0, 1].
  static CameraPose Blend(const CameraPose& from, const CameraPose& to, float weight) {
    return {Vector3::Lerp(from.position, to.position, weight), Quaternion::Slerp(from.rotation, to.rotation, weight)};
  }
};

}  // namespace Engine
