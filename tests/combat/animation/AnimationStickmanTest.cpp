// The game's own stickman and clips: an animation component plays a clip of assets/clips on
// the Stickman template, and its bones take the clip's pose.
#include <gtest/gtest.h>

#include "camera/CameraModule.h"
#include "camera/game/CameraGameModule.h"
#include "combat/CombatModule.h"
#include "combat/animation/AnimationComponent.h"
#include "core/CoreModule.h"
#include "flow/FlowModule.h"
#include "input/InputModule.h"
#include "merge/MergeModule.h"
#include "merge/game/MergeGameModule.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/content/ContentDatabase.h"
#include "platform/content/Template.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "support/RuntimeFixture.h"
#include "ui/game/UIGameModule.h"

using namespace Game::Scripts;

namespace {

// Boots the runtime on the game's assets and checks the playing animation against the clip's own
// data. SetUp registers the modules first and then starts the runtime, so the template can be
// loaded by name in the test. The test hands the template's animator and the library's clip to an
// animation component, lets it run for some steps, and samples the clip's curves at the animator's
// state time. The bones must match those samples, so both sides come from the same clip and no
// pose is written down here.
class StickmanAnimation : public Engine::Testing::RuntimeFixture {
 protected:
  void SetUp() override {
    // Every module the template's components may come from.
    com::brenhal::core::RegisterModule();
    Project::Input::RegisterInputModule();
    RegisterFlowModule();
    Project::Camera::RegisterModule();
    RegisterCameraGameModule();
    GameFramework::Merge::RegisterModule();
    RegisterMergeGameModule();
    RegisterUIGameModule();
    RegisterCombatModule();
    StartRuntime(COMBOFORGE_ASSETS_DIR);
  }
};

TEST_F(StickmanAnimation, TheRunClipPosesTheStickmansBones) {
  auto* stickmanTemplate = Engine::Resources::Load<Engine::Template>("Stickman");
  ASSERT_NE(stickmanTemplate, nullptr);
  Engine::GameObject* stickman = Engine::Instantiate(stickmanTemplate);
  auto* animator = stickman->GetComponentInChildren<Engine::Animator>();
  ASSERT_NE(animator, nullptr);
  const Engine::AnimationClip* run = runtime->context().animation->library().Clip("Run");
  ASSERT_NE(run, nullptr);

  Engine::GameObject* moveObject = Engine::GameObject::Create("RunAnimation");
  // The object stays inactive until both default fields are set, so the component first becomes
  // active with its animator and clip in place.
  moveObject->SetActive(false);
  auto* move = moveObject->AddComponent<AnimationComponent>();
  move->_defaultAnimator = animator;
  move->_defaultAnimationClip = run;
  moveObject->SetActive(true);

  Engine::Transform* arm = animator->transform()->Find("Hips/Spine/Chest/UpperArmL");
  ASSERT_NE(arm, nullptr);
  bool ended = false;
  // The end callback captures the local flag by reference, so the stepping that may run it has to
  // stay inside this test.
  move->StartAnimation({}, [&] { ended = true; });
  // Five steps of 1/60 s are about 0.083 s, beyond the 0.03 s fade. During the fade a bone could
  // show a blend, which would not equal the clip's sample.
  Step(5);  // past the cross-fade of 0.05 x 0.6 s
  const Engine::Quaternion early = arm->localRotation();
  Step(10);
  EXPECT_GT(Engine::Quaternion::Angle(early, arm->localRotation()), 5.0f) << "the arm swings";

  // Every bone the clip animates shows the clip's pose at the animator's state time.
  const float at = run->LocalTime(animator->currentStateTime(), run->isLooping());
  // Counts the compared bones. Without the minimum of 10 below, a clip with no bone curves would
  // pass through the loop unnoticed.
  int checked = 0;
  for (const Engine::AnimationClip::BoneCurves& bone : run->bones()) {
    // An empty path stands for the animator's own object; other paths are looked up below it.
    Engine::Transform* t = bone.path.empty() ? animator->transform() : animator->transform()->Find(bone.path);
    ASSERT_NE(t, nullptr) << bone.path;
    if (!bone.rotation.empty()) {
      EXPECT_LT(Engine::Quaternion::Angle(t->localRotation(), Engine::AnimationClip::Sample(bone.rotation, at)), 0.1f)
          << bone.path;
    }
    if (!bone.position.empty()) {
      EXPECT_LT((t->localPosition() - Engine::AnimationClip::Sample(bone.position, at)).magnitude(), 1e-3f) << bone.path;
    }
    ++checked;
  }
  EXPECT_GE(checked, 10);
  // With the earlier 5 and 10 steps this makes 45, or 0.75 s, enough to pass the clip's end.
  Step(30);
  EXPECT_TRUE(ended);  // 0.6 s of game time
}

}  // namespace
