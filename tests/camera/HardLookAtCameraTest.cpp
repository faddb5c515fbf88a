// The billboard takes the main camera's world rotation every frame.
#include "camera/CameraFixture.h"
#include "camera/HardLookAtCamera.h"
#include "support/MathExpect.h"

using namespace Engine;
using namespace CameraTest;

namespace {

using Billboard = CameraFixture;

TEST_F(Billboard, ItFacesTheMainCameraAsTheCameraTurns) {
  StartStage();
  Transform* label = Root("Label")->transform();
  Transform* parent = GameObject::Create("Holder")->transform();
  parent->set_rotation(Quaternion::Euler(0, 45, 0));
  label->SetParent(parent);  // world rotation, whatever the parent
  container()->SwitchCamera(Cam("Side"), CameraBlendStyle::Cut, 0);
  Step(2);  // the camera moves in the camera phase; the label follows in the next frame's after-update step
  Testing::ExpectNear(label->forward(), Brain()->transform()->forward());
  Testing::ExpectNear(label->forward(), {-1, 0, 0});  // "Side" looks down -x
  EXPECT_LT(Quaternion::Angle(label->rotation(), Brain()->transform()->rotation()), 0.1f);
}

TEST_F(Billboard, WithoutAMainCameraItDoesNothing) {
  StartStage();
  ASSERT_TRUE(SceneManager::LoadScene("Other"));
  Step(2);
  GameObject::DestroyImmediate(Root("Main Camera"));
  auto* go = GameObject::Create("Loose");
  go->transform()->set_rotation(Quaternion::Euler(10, 20, 30));
  go->AddComponent<Project::Camera::HardLookAtCamera>();
  Step(3);
  Testing::ExpectNear(go->transform()->eulerAngles(), Quaternion::Euler(10, 20, 30).eulerAngles(), 1e-3f);
}

}  // namespace
