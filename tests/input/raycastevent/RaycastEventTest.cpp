// The raycast events on a headless runtime: the batched update scheduler from its start-up
// hook, a real physics world with a box on layer 8 straight ahead of the main camera, the
// scene's global touch controller and scripted touches through the input timeline.
#include <functional>
#include <string>
#include <vector>

#include "core/CoreModule.h"
#include "input/GlobalTouchController.h"
#include "input/InputFixture.h"
#include "input/raycastevent/RaycastEvent.h"
#include "input/raycastevent/RaycastEventFromCamera.h"
#include "platform/camera/Camera.h"
#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "support/MathExpect.h"

using com::brenhal::gameplay::service::GlobalTouchController;
using com::brenhal::toolset::raycastevent::RaycastEvent;
using com::brenhal::toolset::raycastevent::RaycastEventFromCamera;
using Engine::RaycastHit;
using Engine::Vector3;
using Frames = std::vector<std::int64_t>;

namespace {

constexpr int kBoxLayer = 8;
// A mask holds one bit per layer, so layer 8 becomes 1 << 8 = 256.
constexpr int kBoxMask = 1 << kBoxLayer;
// The centre of the default 540 x 960 screen: the camera's ray straight ahead.
constexpr Vector3 kCentre{270, 480, 0};

// Counts its hooks and records the frames of its casts and what they hit.
template <class Base>
class Probe : public Base {
 public:
  using Base::GetRay;
  int starts = 0;
  int ends = 0;
  // Filled by AheadRaycast::GetRay, not by the probe itself; a CameraRaycast leaves it empty and
  // is judged by its hits.
  Frames casts;
  std::vector<RaycastHit> hits;

 protected:
  // The hooks keep their own records, so a test can tell them apart from the public events, which
  // it listens to separately.
  void OnRaycastHit(RaycastHit raycastHit) override { hits.push_back(raycastHit); }
  void OnRaycastingStart() override { ++starts; }
  void OnRaycastingEnd() override { ++ends; }
};

// A ray of its own, straight down the z axis from the origin.
class AheadRaycast : public Probe<RaycastEvent> {
 protected:
  // Records the frame whenever a ray is asked for, so casts also counts the casts that hit nothing
  // and those whose hook is not subscribed.
  Engine::Ray GetRay() override {
    casts.push_back(Engine::Time::frameCount());
    return Engine::Ray({0, 0, 0}, {0, 0, 1});
  }
};

// Opens the touch state to the tests; the ray itself stays the one the camera variant builds.
class CameraRaycast : public Probe<RaycastEventFromCamera> {
 public:
  using RaycastEventFromCamera::_IsTouchingTheScreen;
};

class RaycastEventTest : public InputTest::InputFixture {
 protected:
  // A run with a main camera at the origin looking down +z and a unit box 10 ahead.
  void Run(const std::string& timeline = "[]") {
    // Registered before Start, because the scheduler that drives the casts comes in through a
    // start-up hook.
    com::brenhal::core::RegisterModule();
    Start(timeline);
    Engine::GameObject* camera = Engine::GameObject::Create("Camera");
    // The tag is what lets Camera::main() find this camera.
    camera->set_tag(Engine::Camera::kMainCameraTag);
    camera->AddComponent<Engine::Camera>();
    box = Engine::GameObject::Create("Box");
    box->set_layer(kBoxLayer);
    // The position is the centre of the unit box, so its near face lies at z = 9.5; the hit
    // distances below rest on that.
    box->transform()->set_position({0, 0, 10});
    box->AddComponent<Engine::BoxCollider>();
  }
  // Created with its fields set as content would set them.
  template <class T>
  T* Make(float frequency, int layerMask = kBoxMask, float maxDistance = 100) {
    Engine::GameObject* go = Engine::GameObject::Create("Ray");
    // Inactive while the component is added and its fields are set, so that whatever runs on
    // enabling already sees the final values. Activating first would run it with the defaults.
    go->SetActive(false);
    T* ray = go->template AddComponent<T>();
    ray->_rayCastFrequency = frequency;
    ray->_rayCastingLayer = layerMask;
    ray->_maxDistanceForRay = maxDistance;
    go->SetActive(true);
    return ray;
  }
  static std::int64_t Frame() { return Engine::Time::frameCount(); }
  void Step(int frames) { StepTo(Frame() + frames); }
  GlobalTouchController* Controller() { return GlobalTouchController::Instance.get(); }

  Engine::GameObject* box = nullptr;
};

TEST_F(RaycastEventTest, CastsEveryFramesOfItsFrequencyFromTheFrameAfterTheStart) {
  struct Case {
    float frequency;
    int interval;
  };
  // The intervals fit 60 * (1 - frequency), with the frequency held to 0..1 and the result to at
  // least 1: 0.5 gives 30, 0.1 gives 54, -3 counts as 0 and gives 60, and both 1 and 2 give 0,
  // raised to 1.
  const Case cases[] = {{1, 1}, {0.5f, 30}, {0.1f, 54}, {0, 60}, {-3, 60}, {2, 1}};
  Run();
  // Starting on a frame other than 0 shows that the interval counts from the start and not from
  // multiples of the frame number.
  StepTo(3);
  std::vector<AheadRaycast*> rays;
  for (const Case& c : cases) {
    rays.push_back(Make<AheadRaycast>(c.frequency));
    rays.back()->StartRayCasting();
    EXPECT_TRUE(rays.back()->IsRaycasting());
  }
  const std::int64_t start = Frame();
  StepTo(start + 120);
  for (std::size_t i = 0; i < rays.size(); ++i) {
    Frames expected;
    // With a start on frame 3 the window is frames 4 to 123: an interval of 30 casts on 4, 34, 64
    // and 94, one of 54 on 4, 58 and 112, one of 60 on 4 and 64.
    for (std::int64_t f = start + 1; f <= start + 120; f += cases[i].interval) expected.push_back(f);
    EXPECT_EQ(rays[i]->casts, expected) << cases[i].frequency;
    // The box stays in the way throughout, so each cast must also produce a hit.
    EXPECT_EQ(rays[i]->hits.size(), expected.size()) << cases[i].frequency;
  }
  EXPECT_EQ(RaycastEvent::UpdateFrequencyOf(0.5f), 30);
}

TEST_F(RaycastEventTest, AHitIsRaisedWithThePhysicsHitRecordAgainstTheCurrentLayerMask) {
  Run();
  AheadRaycast* ray = Make<AheadRaycast>(1);
  std::vector<RaycastHit> outside;
  // A listener on the public event has to receive the same hit as the overridden hook.
  ray->OnRaycastHitEvent += [&](RaycastHit hit) { outside.push_back(hit); };
  ray->StartRayCasting();
  Step(1);
  ASSERT_EQ(ray->hits.size(), 1u);
  const RaycastHit& hit = ray->hits[0];
  EXPECT_EQ(hit.collider, box->GetComponent<Engine::BoxCollider>());
  EXPECT_EQ(hit.transform, box->transform());
  // The ray meets the near face, half a unit before the centre at z = 10, and the normal points
  // back towards the origin.
  Engine::Testing::ExpectNear(hit.point, {0, 0, 9.5f});
  Engine::Testing::ExpectNear(hit.normal, {0, 0, -1});
  EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
  ASSERT_EQ(outside.size(), 1u);
  EXPECT_EQ(outside[0].collider, hit.collider);

  struct Case {
    const char* name;
    std::function<void()> change;
    std::size_t hitsAfter;
  };
  // The order matters, as each change stays in force for the cases after it. The reset undoes the
  // switch to layer 9, and the last case still has all layers in its mask, so its miss can come
  // only from the length: 9.4 falls short of the face at 9.5.
  const Case cases[] = {
      {"another layer hits nothing", [&] { ray->ChangeLayerMask(1 << (kBoxLayer + 1)); }, 0},
      {"the editor's mask again", [&] { ray->ResetLayerMask(); }, 1},
      {"all layers", [&] { ray->ChangeLayerMask(Engine::Physics::kAllLayers); }, 1},
      {"a ray shorter than the way to the box", [&] { ray->_maxDistanceForRay = 9.4f; }, 0},
  };
  for (const Case& c : cases) {
    ray->hits.clear();
    c.change();
    Step(1);
    EXPECT_EQ(ray->hits.size(), c.hitsAfter) << c.name;
  }
}

TEST_F(RaycastEventTest, HooksRunOnceEachAfterDisablingAndReEnablingAndNotWhileDisabled) {
  Run();
  AheadRaycast* ray = Make<AheadRaycast>(1);
  int outsideStarts = 0;
  ray->OnRaycastingStartEvent += [&] { ++outsideStarts; };
  // Were the hooks subscribed again on each enable without being removed on disable, the counts
  // below would exceed 1.
  for (int i = 0; i < 2; ++i) {
    ray->set_enabled(false);
    ray->set_enabled(true);
  }
  ray->StartRayCasting();
  Step(2);
  ray->StopRaycasting();
  EXPECT_FALSE(ray->IsRaycasting());
  Step(2);
  EXPECT_EQ(ray->starts, 1);
  EXPECT_EQ(ray->ends, 1);
  EXPECT_EQ(ray->hits.size(), 2u) << "the stop takes effect at the scheduler's next frame";

  ray->set_enabled(false);
  ray->StartRayCasting();
  Step(1);
  // The public event still fires for a disabled component, which is why this count goes on to 2
  // while the hook's stays at 1.
  EXPECT_EQ(outsideStarts, 2);
  EXPECT_EQ(ray->starts, 1) << "disabled: the hooks are not subscribed";
  EXPECT_EQ(ray->hits.size(), 2u);
  EXPECT_EQ(ray->casts.size(), 3u) << "but it still casts";
}

TEST_F(RaycastEventTest, ASceneUnloadEndsCastingWithoutTheEndNotification) {
  Run();
  AheadRaycast* ray = Make<AheadRaycast>(1);
  // The object has to survive the load; otherwise its destruction alone would explain why the
  // casts stop.
  Engine::GameObject::DontDestroyOnLoad(ray->gameObject());
  int outsideEnds = 0;
  ray->OnRaycastingEndEvent += [&] { ++outsideEnds; };
  ray->StartRayCasting();
  Step(2);
  ASSERT_TRUE(Engine::SceneManager::LoadScene("Two"));
  Step(3);
  // Two casts from before the load and none in the three frames after it.
  EXPECT_EQ(ray->casts.size(), 2u);
  EXPECT_EQ(ray->ends, 0);
  EXPECT_EQ(outsideEnds, 0);
}

// Finger 0 goes down in the middle of the screen on frame 2, moves to a corner on frame 4
// and lifts on frame 6; a second tap in the middle comes on frame 9.
constexpr const char* kTouches = R"([
  {"frame": 2, "action": "touch", "id": 0, "phase": "began", "x": 270, "y": 480},
  {"frame": 4, "action": "touch", "id": 0, "phase": "moved", "x": 10, "y": 10},
  {"frame": 6, "action": "touch", "id": 0, "phase": "ended", "x": 10, "y": 10},
  {"frame": 9, "action": "touch", "id": 0, "phase": "began", "x": 270, "y": 480},
  {"frame": 10, "action": "touch", "id": 0, "phase": "ended", "x": 270, "y": 480}])";

TEST_F(RaycastEventTest, TheCameraVariantCastsThroughTheLastTouchAndSwitchesTheControllerOffForEveryoneWhenItStops) {
  Run(kTouches);
  GlobalTouchController* controller = Controller();
  ASSERT_NE(controller, nullptr);
  Frames otherDowns;
  controller->OnTouchDown += [&](Vector3, int) { otherDowns.push_back(Frame()); };
  // Switched off first, so that the check after StartRayCasting shows who switched it on.
  controller->DisableTouchController(false);
  CameraRaycast* ray = Make<CameraRaycast>(1);
  ray->StartRayCasting();
  EXPECT_TRUE(controller->enabled()) << "casting switches the controller on";

  std::vector<bool> touching;
  // The touch of frame 2 is first used by the cast of frame 3. The move of frame 4 arrives after
  // that frame's cast, which still goes through the centre; from frame 5 on the rays go through
  // the corner and miss the box.
  Frames hitFrames;
  ray->OnRaycastHitEvent += [&](RaycastHit) { hitFrames.push_back(Frame()); };
  for (int f = 1; f <= 6; ++f) {
    StepTo(f);
    touching.push_back(ray->_IsTouchingTheScreen());
  }
  EXPECT_EQ(touching, (std::vector<bool>{false, true, true, true, true, false}));
  // The scheduler casts before the controller hands out the frame's touches.
  EXPECT_EQ(hitFrames, (Frames{3, 4}));
  // The finger has lifted by now, yet the ray still goes through its last position, (10, 10).
  const Engine::Ray ray10 = ray->GetRay();
  const Engine::Ray expected = Engine::Camera::main()->ScreenPointToRay({10, 10, 0});
  Engine::Testing::ExpectNear(ray10.origin, expected.origin);
  Engine::Testing::ExpectNear(ray10.direction, expected.direction);
  // A direct cast through the centre gives the reference for the first recorded hit.
  RaycastHit centreHit;
  ASSERT_TRUE(Engine::Physics::Raycast(Engine::Camera::main()->ScreenPointToRay(kCentre), centreHit));
  ASSERT_FALSE(ray->hits.empty());
  EXPECT_NEAR(ray->hits[0].distance, centreHit.distance, 1e-5f);
  EXPECT_EQ(ray->hits[0].collider, centreHit.collider);

  ray->StopRaycasting();
  EXPECT_FALSE(controller->enabled()) << "even though another user listens";
  EXPECT_TRUE(static_cast<bool>(controller->OnTouchDown)) << "the other user's callback stays";
  // Needed for the other listener: with the controller left off by the stop, the tap of frame 9
  // would not reach it.
  controller->EnableTouchController();
  StepTo(10);
  EXPECT_EQ(otherDowns, (Frames{2, 9}));
  EXPECT_FALSE(ray->_IsTouchingTheScreen()) << "its own callbacks were taken out";
  EXPECT_EQ(ray->starts, 1);
  EXPECT_EQ(ray->ends, 1);
}

TEST_F(RaycastEventTest, TheCameraVariantLeavesNoCallbackBehindWhenDestroyedAndWithoutACameraHitsNothing) {
  Run(kTouches);
  GlobalTouchController* controller = Controller();
  CameraRaycast* ray = Make<CameraRaycast>(1);
  ray->StartRayCasting();
  // A second start must not add callbacks that the destruction would then fail to take out.
  ray->StartRayCasting();
  EXPECT_TRUE(static_cast<bool>(controller->OnTouchDown));
  Engine::GameObject::Destroy(ray->gameObject());
  // Destroy is deferred, so frames have to pass before the callbacks can be expected gone.
  StepTo(3);
  EXPECT_FALSE(static_cast<bool>(controller->OnTouchDown));
  EXPECT_FALSE(static_cast<bool>(controller->OnTouch));
  EXPECT_FALSE(static_cast<bool>(controller->OnTouchUp));

  Engine::GameObject::Destroy(Engine::Camera::main()->gameObject());
  // Lets the camera really go before the next component is created and looks for it.
  StepTo(4);
  CameraRaycast* blind = Make<CameraRaycast>(1);
  // Counted before StartRayCasting, so the message comes from creating and enabling the component.
  // "Ray" in it is the object name given by Make.
  EXPECT_EQ(capture->Count("RaycastEventFromCamera : there is no main camera; the rays of Ray hit nothing"), 1u);
  blind->StartRayCasting();
  // The second tap lands on frame 9, so a touch is held when the cast of frame 10 runs. The
  // missing hits are then due to the missing camera and not to a missing touch.
  StepTo(9);
  EXPECT_TRUE(blind->_IsTouchingTheScreen());
  StepTo(12);
  EXPECT_TRUE(blind->hits.empty());
}

}  // namespace
