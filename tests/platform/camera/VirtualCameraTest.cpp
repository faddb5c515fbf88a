// Virtual cameras drive the main camera through its brain: the live one by priority (ties to
// the one enabled last), blends in each style over its time, cuts, follow and aim targets.
#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/math/Mathf.h"
#include "platform/object/GameObject.h"
#include "platform/time/Time.h"
#include "support/EngineFixture.h"
#include "support/MathExpect.h"

using namespace Engine;
using Engine::Testing::ExpectNear;

namespace {

// Runs a small world frame by frame and checks where the brain places the main camera's object.
// The fixture builds that camera and its brain for each test, Make adds virtual cameras to choose
// from, and Shown reads the resulting position. Changes to priority, blend or target show only
// after the next Step, so tests make them first and look afterwards. The frame that switches
// cameras still shows the old pose, and progress counts from there in steps of this length.
constexpr float kDt = 1.0f / 60.0f;

// Moves its object one unit along x in every after-update step, as an animated target does.
class LateMover : public Behaviour {
 protected:
  void LateUpdate() override { transform()->set_position(transform()->position() + Vector3{1, 0, 0}); }
};

class VirtualCameras : public EngineTest::EngineFixture {
 protected:
  void SetUp() override {
    // The base sets up the runtime, which has to be there before objects are created.
    EngineFixture::SetUp();
    GameObject* go = GameObject::Create("Main Camera");
    go->set_tag("MainCamera");
    go->AddComponent<Camera>();
    brain = go->AddComponent<CameraBrain>();
  }
  VirtualCamera* Make(const char* name, int priority, Vector3 position, Vector3 euler = {}) {
    GameObject* go = GameObject::Create(name);
    go->transform()->set_position(position);
    go->transform()->set_rotation(Quaternion::Euler(euler));
    auto* v = go->AddComponent<VirtualCamera>();
    // The component is added before its priority is set, so the order of Make calls is the order
    // of enabling that decides ties.
    v->set_priority(priority);
    return v;
  }
  Vector3 Shown() const { return brain->transform()->position(); }
  // Borrowed: the component belongs to the main camera's object.
  CameraBrain* brain = nullptr;
};

TEST_F(VirtualCameras, TheHighestPriorityIsLiveAndTiesGoToTheLastEnabled) {
  VirtualCamera* a = Make("A", 10, {1, 0, 0});
  VirtualCamera* b = Make("B", 5, {2, 0, 0});
  Step();
  EXPECT_EQ(brain->ActiveVirtualCamera(), a);
  ExpectNear(Shown(), {1, 0, 0});  // the first camera shown is taken at once
  b->set_priority(10);             // a tie: b was enabled after a
  Step();
  EXPECT_EQ(brain->ActiveVirtualCamera(), b);
  // No step runs between the two calls, so the brain never sees a frame without a; only the order
  // of enabling changes.
  a->set_enabled(false);
  a->set_enabled(true);  // enabled last now
  Step();
  EXPECT_EQ(brain->ActiveVirtualCamera(), a);
  // Deactivating the object takes its camera out of the choice, just as disabling the component
  // does.
  a->gameObject()->SetActive(false);
  Step();
  EXPECT_EQ(brain->ActiveVirtualCamera(), b);
  GameObject::DestroyImmediate(b->gameObject());
  Step();
  // With no virtual camera left nothing is live, and no blend keeps running towards a destroyed
  // one.
  EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
  EXPECT_FALSE(brain->IsBlending());
}

TEST_F(VirtualCameras, SwitchesBlendAlongTheStylesCurveOverItsTime) {
  struct Case {
    CameraBlendStyle style;
    float time;
  };
  const Case cases[] = {{CameraBlendStyle::EaseInOut, 0.5f}, {CameraBlendStyle::EaseIn, 1.0f},
                        {CameraBlendStyle::EaseOut, 0.25f},  {CameraBlendStyle::HardIn, 0.5f},
                        {CameraBlendStyle::HardOut, 0.75f},  {CameraBlendStyle::Linear, 2.0f}};
  VirtualCamera* from = Make("From", 10, {0, 0, 0});
  VirtualCamera* to = Make("To", 0, {12, 0, 0}, {0, 90, 0});
  Step();
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.style));
    // Back to "From" at once, then blend to "To".
    brain->set_defaultBlend({CameraBlendStyle::Cut, 0});
    // Priority 20 beats 0 for the return to the start, and 30 beats 20 below for the blend. Every
    // style thus begins from the same pose.
    from->set_priority(20);
    to->set_priority(0);
    Step();
    ExpectNear(Shown(), {0, 0, 0});
    brain->set_defaultBlend({c.style, c.time});
    to->set_priority(30);
    Step();  // the switch: the blend starts at the pose shown last
    ASSERT_TRUE(brain->IsBlending());
    EXPECT_EQ(brain->ActiveBlend().style, c.style);
    ExpectNear(Shown(), {0, 0, 0});
    // Adding 0.5 rounds to the nearest frame, 15 for 0.25 s and 45 for 0.75 s; plain truncation
    // could lose one when the quotient falls just short.
    const int frames = static_cast<int>(c.time / kDt + 0.5f);
    for (int k = 1; k < frames; ++k) {
      Step();
      // The switching step was progress 0, so k counts the steps after it: for a blend of 0.5 s, k
      // = 15 gives 0.5.
      const float progress = static_cast<float>(k) * kDt / c.time;
      const float weight = CameraBlend::Weight(c.style, progress);
      ASSERT_TRUE(brain->IsBlending()) << "frame " << k;
      EXPECT_NEAR(brain->ActiveBlendProgress(), progress, 1e-4f);
      ExpectNear(Shown(), {12 * weight, 0, 0}, 1e-3f);
      const float turned = 90 * weight * Mathf::Deg2Rad;  // the rotation slerps about y by the same weight
      ExpectNear(brain->transform()->forward(), {std::sin(turned), 0, std::cos(turned)}, 1e-3f);
    }
    // This step brings progress to 1, and the blend is over within the same frame.
    Step();
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(Shown(), {12, 0, 0});
  }
}

TEST_F(VirtualCameras, TheCurvesRunFromZeroToOneAndDifferInShape) {
  const CameraBlendStyle styles[] = {CameraBlendStyle::EaseInOut, CameraBlendStyle::EaseIn, CameraBlendStyle::EaseOut,
                                     CameraBlendStyle::HardIn,    CameraBlendStyle::HardOut, CameraBlendStyle::Linear};
  for (auto s : styles) {
    EXPECT_FLOAT_EQ(CameraBlend::Weight(s, 0), 0);
    EXPECT_FLOAT_EQ(CameraBlend::Weight(s, 1), 1);
    float last = 0;
    for (int i = 1; i <= 20; ++i) {
      const float w = CameraBlend::Weight(s, i / 20.0f);
      // Weights may not fall as progress grows, or the camera would move backwards during a blend.
      EXPECT_GE(w, last);
      last = w;
    }
  }
  // Slow starts lag the linear blend early; fast starts lead it.
  EXPECT_LT(CameraBlend::Weight(CameraBlendStyle::HardIn, 0.25f), CameraBlend::Weight(CameraBlendStyle::EaseIn, 0.25f));
  EXPECT_LT(CameraBlend::Weight(CameraBlendStyle::EaseIn, 0.25f), 0.25f);
  EXPECT_GT(CameraBlend::Weight(CameraBlendStyle::EaseOut, 0.25f), 0.25f);
  EXPECT_GT(CameraBlend::Weight(CameraBlendStyle::HardOut, 0.25f), CameraBlend::Weight(CameraBlendStyle::EaseOut, 0.25f));
  // The symmetric curve crosses the middle at half time.
  EXPECT_FLOAT_EQ(CameraBlend::Weight(CameraBlendStyle::EaseInOut, 0.5f), 0.5f);
  // A cut has full weight even at progress 0, so nothing of the old pose is shown.
  EXPECT_FLOAT_EQ(CameraBlend::Weight(CameraBlendStyle::Cut, 0), 1);
}

TEST_F(VirtualCameras, CutAndZeroTimeJumpAtOnce) {
  // The first blend has a time that the cut must ignore; the second has a style but no time to
  // divide progress by.
  for (CameraBlend blend : {CameraBlend{CameraBlendStyle::Cut, 2.0f}, CameraBlend{CameraBlendStyle::Linear, 0.0f}}) {
    VirtualCamera* a = Make("A", 10, {0, 0, 0});
    Step();
    brain->set_defaultBlend(blend);
    VirtualCamera* b = Make("B", 50, {0, 7, 0});
    Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), b);
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(Shown(), {0, 7, 0});
    GameObject::DestroyImmediate(a->gameObject());
    // Both cameras go before the next pass, where a leftover B at priority 50 would outrank the
    // new A.
    GameObject::DestroyImmediate(b->gameObject());
  }
}

TEST_F(VirtualCameras, ASwitchDuringABlendStartsFromWhereTheCameraIs) {
  Make("A", 10, {0, 0, 0});
  Step();
  brain->set_defaultBlend({CameraBlendStyle::Linear, 1.0f});
  VirtualCamera* b = Make("B", 20, {60, 0, 0});
  // The first of the 31 steps is the switch at progress 0; the other 30 cover half a second, so x
  // is 60 * 0.5 = 30.
  Step(31);  // half way: at x = 30
  ExpectNear(Shown(), {30, 0, 0}, 1e-3f);
  // C shares the x of the interrupted pose, so x must hold at 30 while y climbs; starting from
  // either older camera's position would show up in x.
  Make("C", 30, {30, 60, 0});
  Step();  // the new blend starts from (30, 0, 0)
  ExpectNear(Shown(), {30, 0, 0}, 1e-3f);
  Step(30);
  ExpectNear(Shown(), {30, 30, 0}, 1e-3f);
  // The newest camera counts as live although the blend to b never finished.
  EXPECT_NE(brain->ActiveVirtualCamera(), b);
}

TEST_F(VirtualCameras, BlendsRunOnGameTime) {
  Make("A", 10, {0, 0, 0});
  Step();
  brain->set_defaultBlend({CameraBlendStyle::Linear, 1.0f});
  Make("B", 20, {6, 0, 0});
  Step();
  Time::set_timeScale(0);
  Step(10);
  // The ten frames do run, but with a time scale of 0 they add no game time.
  EXPECT_FLOAT_EQ(brain->ActiveBlendProgress(), 0);
  Time::set_timeScale(1);
  Step(30);
  // Thirty frames at normal speed are half of the blend, 6 * 0.5 = 3; the paused ones left no
  // trace.
  ExpectNear(Shown(), {3, 0, 0}, 1e-3f);
}

TEST_F(VirtualCameras, FollowAndAimTargetsPlaceTheCamera) {
  GameObject* hero = GameObject::Create("Hero");
  GameObject* enemy = GameObject::Create("Enemy");
  enemy->transform()->set_position({10, 0, 5});
  VirtualCamera* v = Make("Follow", 10, {});
  v->set_follow(hero->transform());
  v->set_followOffset({0, 3, -5});
  v->set_lookAt(enemy->transform());
  for (Vector3 at : {Vector3{0, 0, 0}, Vector3{4, 0, 2}, Vector3{-3, 1, 8}}) {
    hero->transform()->set_position(at);
    Step();
    // With the hero at (4, 0, 2) the camera belongs at (4, 3, -3), and it aims from there, not
    // from the hero, at the enemy.
    const Vector3 expected = at + Vector3{0, 3, -5};
    ExpectNear(Shown(), expected);
    ExpectNear(brain->transform()->forward(), (enemy->transform()->position() - expected).normalized());
  }
  GameObject::DestroyImmediate(hero);  // a gone target leaves the camera where it was
  Step();
  // This is the last hero position (-3, 1, 8) plus the offset (0, 3, -5).
  ExpectNear(Shown(), {-3, 4, 3});
}

TEST_F(VirtualCameras, CamerasRunAfterTheAfterUpdateHooksOfTheSameFrame) {
  GameObject* target = GameObject::Create("Target");
  target->AddComponent<LateMover>();
  VirtualCamera* v = Make("Follow", 10, {});
  v->set_follow(target->transform());
  for (int frame = 1; frame <= 3; ++frame) {
    Step();
    // The target reaches x = frame in its LateUpdate. A camera placed before that hook would trail
    // by one and show 0 in the first frame.
    ExpectNear(Shown(), {static_cast<float>(frame), 0, 0});
  }
}

}  // namespace
