/*
 * Scales an object in proportion to its camera distance and the field of view, to offset
 * perspective shrinking.
 */
#include "evolution/shared/GameFrameworkMathUtility.h"

#include "platform/camera/Camera.h"
#include "platform/object/Transform.h"

namespace GameFramework::Shared {

Engine::Vector3 GameFrameworkMathUtility::GetConstantSizeFromCamera(const Engine::Camera* camera,
                                                                    Engine::Vector3 objectPosition,
                                                                    float fixedSizeConstant) {
  if (!camera) return Engine::Vector3::zero();
  const float distance = Engine::Vector3::Distance(camera->transform()->position(), objectPosition);
  // At distance 10, constant 0.001 and 60 degrees, s is 0.6; at distance 20 it is 1.2.
  const float s = distance * fixedSizeConstant * camera->fieldOfView();
  return {s, s, s};
}

}  // namespace GameFramework::Shared
