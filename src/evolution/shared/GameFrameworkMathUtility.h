#pragma once
// Small math the frameworks share.
#include "platform/math/Vector.h"

namespace Engine {
class Camera;
}

namespace GameFramework::Shared {

class GameFrameworkMathUtility {
 public:
  // The uniform local scale that keeps an object at one apparent size whatever its distance
  // from the camera: distance x fixedSizeConstant x the camera's vertical field of view in
  // degrees, on each axis. A missing camera gives zero.
  static Engine::Vector3 GetConstantSizeFromCamera(const Engine::Camera* camera, Engine::Vector3 objectPosition,
                                                   float fixedSizeConstant);
};

}  // namespace GameFramework::Shared
