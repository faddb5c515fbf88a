// The constant on-screen size: distance x constant x vertical field of view, on every axis.
#include "evolution/runner/EvolutionFixture.h"
#include "evolution/shared/GameFrameworkMathUtility.h"
#include "platform/camera/Camera.h"
#include "platform/object/GameObject.h"
#include "support/MathExpect.h"

using namespace EvolutionTest;
using GameFramework::Shared::GameFrameworkMathUtility;

namespace {

// Places a camera at a known point and compares the size returned for two fields of view and two
// targets with products worked out by hand.
class GameFrameworkMathUtilityTest : public EvolutionFixture {};

TEST_F(GameFrameworkMathUtilityTest, ScalesWithDistanceConstantAndFieldOfView) {
  Start();
  auto* go = Engine::GameObject::Create("Camera");
  go->transform()->set_position({1, 2, 3});
  auto* camera = go->AddComponent<Engine::Camera>();
  camera->set_fieldOfView(60);
  // The target is 10 units from the camera, so 10 x 0.01 x 60 = 6.
  Engine::Testing::ExpectNear(GameFrameworkMathUtility::GetConstantSizeFromCamera(camera, {1, 2, 13}, 0.01f),
                              {6, 6, 6});
  camera->set_fieldOfView(30);
  // The offset (3, 4, 0) has length 5, and 5 x 0.1 x 30 = 15.
  Engine::Testing::ExpectNear(GameFrameworkMathUtility::GetConstantSizeFromCamera(camera, {4, 6, 3}, 0.1f),
                              {15, 15, 15});
  // Without a camera the result is the zero vector.
  Engine::Testing::ExpectNear(GameFrameworkMathUtility::GetConstantSizeFromCamera(nullptr, {4, 6, 3}, 0.1f), {0, 0, 0});
}

}  // namespace
