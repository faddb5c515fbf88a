// The animators' place in the frame: evaluated by the frame loop with scaled time, after the
// Update hooks and before the LateUpdate hooks, so LateUpdate sees this frame's pose.
#include <gtest/gtest.h>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/time/Time.h"
#include "support/EngineFixture.h"

namespace Engine {
namespace {

struct PoseWatcher : Behaviour {
  Transform* arm = nullptr;
  float seenInUpdate = -1, seenInLateUpdate = -1;
  void Update() override { seenInUpdate = arm->localPosition().y; }
  void LateUpdate() override { seenInLateUpdate = arm->localPosition().y; }
};

class AnimationFrameTest : public EngineTest::EngineFixture {};

TEST_F(AnimationFrameTest, AnimatorsPoseBetweenUpdateAndLateUpdateOnScaledTime) {
  AnimationSystem& animation = *runtime->context().animation;
  animation.library().SetRoot(Fixtures("animation"));
  GameObject* fighter = GameObject::Create("Fighter");
  GameObject* armObject = GameObject::Create("Arm");
  armObject->transform()->SetParent(fighter->transform(), false);
  Animator* animator = fighter->AddComponent<Animator>();
  animator->set_runtimeAnimatorController(animation.library().Controller("Fighter"));
  auto* watcher = fighter->AddComponent<PoseWatcher>();
  watcher->arm = armObject->transform();
  animator->Play("Wave");
  Time::set_timeScale(0.5f);
  Step(30);  // half a second of frames at half speed: a quarter second of Wave
  EXPECT_NEAR(watcher->seenInLateUpdate, 0.5f, 1e-4f);
  EXPECT_NEAR(watcher->seenInUpdate, 0.5f - 2.0f / 120, 1e-4f);  // the previous frame's pose
  EXPECT_NEAR(animator->currentStateTime(), 0.25f, 1e-4f);
}

}  // namespace
}  // namespace Engine
