// The animation listener: in to its own camera and back out to the camera live before, to
// the default camera, and nothing at all while disabled.
#include "camera/CameraFixture.h"
#include "camera/game/AnimationComponentListenerForVirtualCamera.h"

using namespace Engine;
using namespace CameraTest;
using Game::Scripts::AnimationComponentListenerForVirtualCamera;
using Project::Camera::VirtualCameraBehaviour;

namespace {

using Listener = CameraFixture;

// Root() also finds inactive objects, which is needed because the close-up starts out inactive.
// The result is not checked for null, so call this only after StartStage(), while a scene with a
// "CloseUp" object is active.
AnimationComponentListenerForVirtualCamera* CloseUp() {
  return CameraFixture::Root("CloseUp")->GetComponent<AnimationComponentListenerForVirtualCamera>();
}

TEST_F(Listener, InAndOutReturnsToTheCameraLiveBeforeEvenIfTheDefaultChanged) {
  StartStage();
  // Makes the camera live before differ from the default one. Otherwise a return to either would
  // look the same.
  container()->SwitchCamera(Cam("Side"), CameraBlendStyle::Cut, 0);
  Step();
  CloseUp()->TransationIn();
  EXPECT_TRUE(Root("CloseUp")->activeSelf());
  EXPECT_EQ(container()->ActiveVirtualCamera(), Cam("CloseUp"));
  EXPECT_EQ(Brain()->defaultBlend().style, CameraBlendStyle::Linear);
  EXPECT_FLOAT_EQ(Brain()->defaultBlend().time, 0.25f);
  Step();
  EXPECT_EQ(Brain()->ActiveVirtualCamera(), Cam("CloseUp"));
  EXPECT_TRUE(Brain()->IsBlending());

  VirtualCameraBehaviour::DefaultCamera = Cam("Default");  // changes meanwhile: no effect on the way out
  // 20 frames are a third of a second, longer than the 0.25 s blend in, so the blend seen at the
  // end belongs to the way out.
  Step(20);
  CloseUp()->TransitionOut();
  EXPECT_FALSE(Root("CloseUp")->activeSelf());
  EXPECT_EQ(container()->ActiveVirtualCamera(), Cam("Side"));
  EXPECT_FLOAT_EQ(Brain()->defaultBlend().time, 0.75f);
  EXPECT_EQ(container()->ListOfVirtualCamera().size(), 2u);  // the close-up unregistered
  Step();
  EXPECT_EQ(Brain()->ActiveVirtualCamera(), Cam("Side"));
  EXPECT_TRUE(Brain()->IsBlending());
}

TEST_F(Listener, ToTheDefaultCameraWithALinearBlend) {
  StartStage();
  container()->SwitchCamera(Cam("Side"), CameraBlendStyle::Cut, 0);
  // The close-up's object is still inactive here, and the transition works all the same.
  CloseUp()->TransitionToDefaultCamera();
  EXPECT_EQ(container()->ActiveVirtualCamera(), Cam("Default"));
  EXPECT_EQ(Brain()->defaultBlend().style, CameraBlendStyle::Linear);
  EXPECT_FLOAT_EQ(Brain()->defaultBlend().time, 1.5f);
  // An empty default camera does nothing.
  VirtualCameraBehaviour::DefaultCamera.reset();
  // Puts Side live again, so that a move to Default would show.
  container()->SwitchCamera(Cam("Side"), CameraBlendStyle::Cut, 0);
  CloseUp()->TransitionToDefaultCamera();
  EXPECT_EQ(container()->ActiveVirtualCamera(), Cam("Side"));
}

TEST_F(Listener, DisabledItNeitherSwitchesNorChangesItsObject) {
  StartStage();
  CloseUp()->_isEnabled = false;
  VirtualCamera* before = container()->ActiveVirtualCamera();
  const auto priorities = std::vector<int>{Cam("Default")->priority(), Cam("Side")->priority()};
  CloseUp()->TransationIn();
  EXPECT_FALSE(Root("CloseUp")->activeSelf());
  CloseUp()->TransitionToDefaultCamera();
  // Activated by hand because TransationIn() did nothing. Without this, the check that
  // TransitionOut() leaves the object active would prove nothing.
  Root("CloseUp")->SetActive(true);
  CloseUp()->TransitionOut();
  EXPECT_TRUE(Root("CloseUp")->activeSelf());
  EXPECT_EQ(container()->ActiveVirtualCamera(), before);
  EXPECT_EQ(Cam("Default")->priority(), priorities[0]);
  EXPECT_EQ(Cam("Side")->priority(), priorities[1]);
  // No switch has run in this test, so Cut is the blend the brain started with; either transition
  // would have left Linear.
  EXPECT_EQ(Brain()->defaultBlend().style, CameraBlendStyle::Cut);
}

}  // namespace
