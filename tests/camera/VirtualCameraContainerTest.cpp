// The container: made by its start-up hook, registration priorities, switching by index and
// by camera with the blend written to the main camera's brain, and bad indices.
#include "camera/CameraFixture.h"
#include "platform/time/Time.h"
#include "support/MathExpect.h"

using namespace Engine;
using namespace CameraTest;
using Project::Camera::VirtualCameraBehaviour;
using Project::Camera::VirtualCameraContainer;

namespace {

using Container = CameraFixture;

TEST_F(Container, TheStartUpHookMakesOneRunLongContainerThatFindsTheBrain) {
  StartStage();
  ASSERT_NE(container(), nullptr);
  EXPECT_TRUE(container()->IsEnabled());
  // Being in the persistent scene is what lets the container outlast the scene loads that other
  // tests make.
  EXPECT_EQ(container()->gameObject()->scene(), runtime->context().world->persistentScene());
  EXPECT_EQ(container()->CameraBrain(), Brain());
  // A second copy destroys itself.
  Ref<VirtualCameraContainer> second = GameObject::Create("Second")->AddComponent<VirtualCameraContainer>();
  // One frame is enough for the copy to be gone. A Ref tests false once its object is destroyed,
  // where a raw pointer would be left dangling.
  Step();
  EXPECT_FALSE(second);
  EXPECT_NE(container(), nullptr);
  EXPECT_TRUE(capture->Contains(LogLevel::Warning, "VirtualCameraContainer : an instance already exists"));
}

// The two contents fail differently: camera_off makes no container and logs no error about it,
// while engine lacks the resource and says so exactly once.
TEST_F(Container, ADisabledOrMissingResourceMakesNoContainer) {
  StartStage("camera_off");
  EXPECT_EQ(container(), nullptr);
  EXPECT_EQ(GameObject::Find("VirtualCameraContainer"), nullptr);
  EXPECT_FALSE(capture->Contains(LogLevel::Error, "VirtualCameraContainer"));
  StartStage("engine");
  EXPECT_EQ(container(), nullptr);
  EXPECT_EQ(capture->Count("the resource \"VirtualCameraContainer\" could not be loaded"), 1u);
}

// A camera that registers with a priority above the threshold is raised by 1000, goes live, and
// its new priority becomes the threshold. So 10 becomes 1010, and a later 20 is not above 1010 and
// keeps its value, even though it started higher than 10. Registration order therefore matters
// more than the original priorities.
TEST_F(Container, TheFirstCameraAboveTheThresholdGoesLiveAndLiftsIt) {
  StartStage();
  // "Default" (10) registered first and went live at 1010; "Side" (20) then stayed at 20.
  EXPECT_EQ(container()->ActiveVirtualCamera(), Cam("Default"));
  EXPECT_EQ(Cam("Default")->priority(), 1010);
  EXPECT_EQ(Cam("Side")->priority(), 20);
  EXPECT_EQ(container()->VirtualCameraPriority(), 1010);
  EXPECT_EQ(Brain()->ActiveVirtualCamera(), Cam("Default"));
  EXPECT_EQ(VirtualCameraBehaviour::DefaultCamera.get(), Cam("Default"));
  EXPECT_EQ(container()->ListOfVirtualCamera().size(), 2u);

  // A fresh scene: the threshold is -10000, not back to -100000.
  ASSERT_TRUE(SceneManager::LoadScene("Other"));
  Step(2);
  EXPECT_EQ(container()->ListOfVirtualCamera().size(), 1u);  // the Stage's cameras left as they were disabled
  EXPECT_EQ(Cam("Wide")->priority(), 1005);
  EXPECT_EQ(container()->ActiveVirtualCamera(), Cam("Wide"));
  EXPECT_EQ(container()->CameraBrain(), Brain());
  VirtualCamera* ten = AddCamera("Ten", 10);
  EXPECT_EQ(ten->priority(), 10);  // not above 1005, the threshold now
  EXPECT_EQ(container()->ActiveVirtualCamera(), Cam("Wide"));

  // The edge case as written: 10 in a fresh scene goes live at 1010, 20 after it keeps 20.
  ASSERT_TRUE(SceneManager::LoadScene("NoBrain"));
  Step(2);
  // No camera has registered in this scene yet, so the bare starting threshold can be read here.
  EXPECT_EQ(container()->VirtualCameraPriority(), -10000);
  VirtualCamera* a = AddCamera("A", 10);
  VirtualCamera* b = AddCamera("B", 20);
  EXPECT_EQ(a->priority(), 1010);
  EXPECT_EQ(b->priority(), 20);
  EXPECT_EQ(container()->ActiveVirtualCamera(), a);
}

TEST_F(Container, RegistrationRefusesMissingAndDuplicateCameras) {
  StartStage();
  EXPECT_FALSE(container()->AddVirtualCamera(nullptr));
  EXPECT_FALSE(container()->AddVirtualCamera(Cam("Default")));
  EXPECT_FALSE(container()->RemoveVirtualCamera(nullptr));
  // The close-up is inactive and so was never registered, which makes its removal a refusal, not
  // an error.
  EXPECT_FALSE(container()->RemoveVirtualCamera(Cam("CloseUp")));
  // Removing the live camera only takes it off the list. No other camera is chosen in its place
  // and its raised priority stays.
  EXPECT_TRUE(container()->RemoveVirtualCamera(Cam("Default")));
  EXPECT_EQ(container()->ListOfVirtualCamera().size(), 1u);
  EXPECT_EQ(container()->ListOfDefaultVirtualCamera().size(), 1u);
  EXPECT_EQ(container()->ActiveVirtualCamera(), Cam("Default"));  // left as it was
  EXPECT_EQ(Cam("Default")->priority(), 1010);
}

// A switch gives each camera its list index as priority, except the chosen one, which gets 1000
// plus the number of cameras. With three cameras and index 1 chosen, the result is 0, 1003 and 2.
TEST_F(Container, SwitchingToAnIndexRewritesPrioritiesAndTheBlend) {
  StartStage();
  // Priority 0 is not above the threshold of 1010, so this camera joins the end of the list, at
  // index 2, without going live.
  VirtualCamera* third = AddCamera("Third", 0);
  container()->SwitchCamera(1, CameraBlendStyle::HardOut, 0.8f);
  EXPECT_EQ(Cam("Default")->priority(), 0);
  EXPECT_EQ(Cam("Side")->priority(), 1003);
  EXPECT_EQ(third->priority(), 2);
  EXPECT_EQ(Brain()->defaultBlend().style, CameraBlendStyle::HardOut);
  EXPECT_FLOAT_EQ(Brain()->defaultBlend().time, 0.8f);
  EXPECT_EQ(container()->ActiveVirtualCamera(), Cam("Side"));
  // The container names the new camera at once, but the brain picks it up from the priorities only
  // when a frame runs.
  Step();
  EXPECT_EQ(Brain()->ActiveVirtualCamera(), Cam("Side"));
  EXPECT_TRUE(Brain()->IsBlending());
  EXPECT_EQ(Brain()->ActiveBlend().style, CameraBlendStyle::HardOut);

  // By camera: the default arguments are an ease in-out blend of 0.5 s.
  container()->SwitchCamera(third);
  // Again 1003, though the index is now 2: the raised value depends on the count, not on the
  // position.
  EXPECT_EQ(third->priority(), 1003);
  EXPECT_EQ(Brain()->defaultBlend().style, CameraBlendStyle::EaseInOut);
  EXPECT_FLOAT_EQ(Brain()->defaultBlend().time, 0.5f);
  EXPECT_EQ(container()->ActiveVirtualCamera(), third);
}

TEST_F(Container, ASwitchBlendsTheMainCameraWithTheChosenStyleAndTime) {
  StartStage();
  const Vector3 from = Cam("Default")->transform()->position();
  const Vector3 to = Cam("Side")->transform()->position();
  Testing::ExpectNear(Brain()->transform()->position(), from);
  container()->SwitchCamera(Cam("Side"), CameraBlendStyle::Linear, 1.0f);
  Step();  // the switch
  // At 1/60 s a frame, 45 frames are 0.75 s of the 1 s blend, and a linear blend is then three
  // quarters of the way. The 15 frames after that complete the 60.
  Step(45);
  Testing::ExpectNear(Brain()->transform()->position(), Vector3::Lerp(from, to, 0.75f), 1e-3f);
  Step(15);
  EXPECT_FALSE(Brain()->IsBlending());
  Testing::ExpectNear(Brain()->transform()->position(), to);
}

TEST_F(Container, BadIndicesAreLoggedAndChangeNothing) {
  StartStage();
  // With three cameras the valid indices are 0 to 2, so 3 is the first one past the end and -1 the
  // first one below.
  VirtualCamera* third = AddCamera("Third", 0);
  const CameraBlend blend = Brain()->defaultBlend();
  // Clears what start-up logged, so the exact comparison below sees only the messages from the
  // loop.
  capture->Clear();
  // Two calls for each index give four messages, in the order 3, 3, -1, -1.
  for (int index : {3, -1}) {
    container()->SwitchCamera(index, CameraBlendStyle::Linear, 3.0f);
    container()->ResetCamera(index);
  }
  EXPECT_EQ(capture->Texts(LogLevel::Error),
            (std::vector<std::string>{"Invalid Virtual Camera Index = 3. NumberOfVirtualCamera = 3",
                                      "Invalid Virtual Camera Index = 3. NumberOfVirtualCamera = 3",
                                      "Invalid Virtual Camera Index = -1. NumberOfVirtualCamera = 3",
                                      "Invalid Virtual Camera Index = -1. NumberOfVirtualCamera = 3"}));
  // A switch that got past the index check would have rewritten these priorities to list indices
  // and set the blend to Linear, so the old values show that the check comes before any change.
  EXPECT_EQ(Cam("Default")->priority(), 1010);
  EXPECT_EQ(Cam("Side")->priority(), 20);
  EXPECT_EQ(third->priority(), 0);
  EXPECT_EQ(Brain()->defaultBlend().style, blend.style);
  EXPECT_EQ(container()->ActiveVirtualCamera(), Cam("Default"));

  // Unregistered and empty cameras: nothing, and nothing logged.
  container()->SwitchCamera(Cam("CloseUp"));
  container()->SwitchCamera(static_cast<VirtualCamera*>(nullptr));
  container()->ResetCamera(Cam("CloseUp"));
  // Still the four messages from the loop: the calls that take a camera do not log an error for
  // one they don't know.
  EXPECT_EQ(capture->Texts(LogLevel::Error).size(), 4u);
  EXPECT_EQ(container()->ActiveVirtualCamera(), Cam("Default"));
  container()->ResetCamera(Cam("Side"));
  // Resetting a registered camera leaves it at its place in the list, so indices held by callers
  // stay valid.
  EXPECT_EQ(container()->ListOfVirtualCamera()[1].get(), Cam("Side"));
}

// The blend has no brain to go to here, but the switch must still do its other work. A had gone
// live at 1010 and drops to its index 0, and B gets 1000 plus the two cameras.
TEST_F(Container, WithoutABrainThePrioritiesStillChange) {
  StartStage();
  ASSERT_TRUE(SceneManager::LoadScene("NoBrain"));
  Step(2);
  EXPECT_EQ(container()->CameraBrain(), nullptr);
  VirtualCamera* a = AddCamera("A", 10);
  VirtualCamera* b = AddCamera("B", 20);
  container()->SwitchCamera(b, CameraBlendStyle::Cut, 0);
  EXPECT_EQ(a->priority(), 0);
  EXPECT_EQ(b->priority(), 1002);
  EXPECT_EQ(container()->ActiveVirtualCamera(), b);
}

}  // namespace
