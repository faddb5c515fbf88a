// Animation components as content writes them: the clip by name, the animator by
// reference, curves as keys, timed events and end events wired to other objects (a lamp, a
// scale interpolator and the close-up camera's listener).
#include <gtest/gtest.h>

#include "camera/CameraFixture.h"
#include "combat/CombatModule.h"
#include "combat/animation/AnimationComponent.h"
#include "combat/animation/ScaleInterpolatorComponent.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"

using namespace Game::Scripts;

namespace {

class AnimationContent : public CameraTest::CameraFixture {
 protected:
  void Start(const char* scene) {
    RegisterCombatModule();
    StartRuntime(Fixtures("combat_animation"), 0, std::string(scene));
    ASSERT_TRUE(runtime->Boot());
    Step();
  }
  static AnimationComponent* Jab() { return Root("Jab")->GetComponent<AnimationComponent>(); }
};

TEST_F(AnimationContent, FieldsComeFromTheSceneAndTheWiredCallsRunAtTheirMoments) {
  Start("Fight");
  for (const std::string& e : capture->Texts(Engine::LogLevel::Error)) ADD_FAILURE() << e;
  AnimationComponent* jab = Jab();
  Engine::Animator* animator = Root("Fighter")->GetComponent<Engine::Animator>();
  ASSERT_NE(jab->CurrentAnimationClip(), nullptr);
  EXPECT_EQ(jab->CurrentAnimationClip()->name(), "Jab");
  EXPECT_EQ(jab->CurrentAnimator(), animator);
  EXPECT_FLOAT_EQ(jab->TimeScaleMultiplier(), 0.8f);
  EXPECT_FLOAT_EQ(jab->TimeScaleCurve().Evaluate(0.5f), 0.25f);
  ASSERT_EQ(jab->_animationCustomEvents.size(), 1u);
  EXPECT_FLOAT_EQ(jab->_animationCustomEvents[0].AnimationMarker(), 0.5f);

  Engine::GameObject* lamp = Root("Lamp");
  jab->StartAnimation();
  Step();
  EXPECT_FLOAT_EQ(animator->speed(), 0.5f);
  EXPECT_TRUE(lamp->activeSelf());
  Step(15);  // past half of 0.5 s
  EXPECT_FALSE(lamp->activeSelf());
  EXPECT_TRUE(container()->IsShaking());
  EXPECT_FLOAT_EQ(Cam("Default")->noise()->amplitudeGain(), 1.5f);  // the camera live at the event
  EXPECT_EQ(container()->ActiveVirtualCamera(), Cam("CloseUp"));      // then the close-up cuts in
  EXPECT_GT(Root("Fighter")->transform()->Find("Arm")->localPosition().x, 0.1f);  // the clip's pose
  Step(30);  // the end starts the pop, whose marker at 1 lights the lamp again
  EXPECT_TRUE(lamp->activeSelf());
  EXPECT_EQ(container()->ActiveVirtualCamera(), Cam("Default"));
  EXPECT_EQ(lamp->transform()->localScale(), Engine::Vector3(2, 2, 2));
}

TEST_F(AnimationContent, AnUnknownClipAndEmptyCurvesAreReportedAndLeaveTheDefaults) {
  Start("BadFight");
  EXPECT_TRUE(capture->Contains(Engine::LogLevel::Error, "animation clip 'NoSuchClip' cannot be loaded"));
  EXPECT_TRUE(capture->Contains(Engine::LogLevel::Error, "a curve needs at least one key; the default curve is kept"));
  EXPECT_TRUE(capture->Contains(Engine::LogLevel::Error, "a curve key is [time, value]"));
  AnimationComponent* jab = Jab();
  EXPECT_EQ(jab->CurrentAnimationClip(), nullptr);
  EXPECT_FLOAT_EQ(jab->TimeScaleCurve().Evaluate(0.5f), 1.0f);
  capture->Clear();
  jab->StartAnimation();
  EXPECT_TRUE(capture->Contains(Engine::LogLevel::Warning, "Animator & Animation is not assigned"));
}

}  // namespace
