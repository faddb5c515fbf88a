// The animator on a rig: cross-fades blend the pose over the transition, an interrupting
// fade starts from the pose shown, the last cross-fade wins, speed scales and freezes, a
// disabled animator leaves the bones alone, and bad calls change nothing.
#include <gtest/gtest.h>

#include <string>

#include "AnimationFixture.h"
#include "platform/log/Log.h"
#include "support/MathExpect.h"

namespace Engine {
namespace {

using Testing::ExpectNear;

class AnimatorTest : public Testing::AnimationFixture {};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndPosesAtOnce) {
  Animator* a = MakeFighter();
  EXPECT_EQ(a->GetCurrentStateName(), "Rest");
  EXPECT_FALSE(a->IsInTransition());
  arm->set_localPosition({5, 5, 5});
  Frame(0.1f);
  ExpectNear(arm->localPosition(), {0, 0, 0});
  for (const char* s : {"Rest", "Raise", "Wave", "Swing"}) EXPECT_TRUE(a->HasState(s)) << s;
  EXPECT_FALSE(a->HasState("rest"));
  EXPECT_FALSE(a->HasState("Rest", 1));
}

TEST_F(AnimatorTest, CrossFadeBlendsThePoseOverTheTransition) {
  Animator* a = MakeFighter();
  Frame(0);
  // Half of Raise's 2 s: one second from Rest (arm at 0, no turn) into Raise (arm at 10, 90 degrees).
  a->CrossFade("Raise", 0.5f);
  struct Step {
    float dt;
    float y, yaw;
    bool fading;
    const char* current;
  } steps[] = {{0, 0, 0, true, "Rest"}, {0.5f, 5, 45, true, "Rest"}, {0.5f, 10, 90, false, "Raise"},
               {0.5f, 10, 90, false, "Raise"}};
  for (const Step& s : steps) {
    Frame(s.dt);
    SCOPED_TRACE(std::string("after a frame of ") + std::to_string(s.dt));
    ExpectNear(arm->localPosition(), {0, s.y, 0});
    ExpectRotation(arm->localRotation(), {0, s.yaw, 0});
    EXPECT_EQ(a->IsInTransition(), s.fading);
    EXPECT_EQ(a->GetCurrentStateName(), s.current);
  }
  EXPECT_FLOAT_EQ(a->currentStateTime(), 1.5f);  // the target played from its start during the fade
}

TEST_F(AnimatorTest, TheStateBeingLeftKeepsPlayingDuringTheFade) {
  Animator* a = MakeFighter();
  a->Play("Wave");
  Frame(0);
  a->CrossFade("Raise", 0.5f);  // one second
  Frame(0.5f);
  // Wave at 0.5 s has the arm at y 1, Raise at y 10: halfway is 5.5.
  ExpectNear(arm->localPosition(), {0, 5.5f, 0});
  EXPECT_EQ(a->GetNextStateName(), "Raise");
}

TEST_F(AnimatorTest, InterruptingACrossFadeStartsFromTheBlendedPose) {
  Animator* a = MakeFighter();
  Frame(0);
  a->CrossFade("Raise", 0.5f);
  Frame(0.5f);
  ExpectNear(arm->localPosition(), {0, 5, 0});
  a->CrossFade("Rest", 0.5f);  // half of Rest's 1 s
  struct Step {
    float dt, y, yaw;
  } steps[] = {{0, 5, 45}, {0.25f, 2.5f, 22.5f}, {0.25f, 0, 0}};
  for (const Step& s : steps) {
    Frame(s.dt);
    ExpectNear(arm->localPosition(), {0, s.y, 0});
    ExpectRotation(arm->localRotation(), {0, s.yaw, 0}, 1.0f);
  }
  EXPECT_FALSE(a->IsInTransition());
  EXPECT_EQ(a->GetCurrentStateName(), "Rest");
}

TEST_F(AnimatorTest, TheLastCrossFadeOfAFrameWins) {
  Animator* a = MakeFighter();
  Frame(0);
  a->CrossFade("Raise", 0.05f);  // one run asks for Raise, another for Wave in the same frame
  a->CrossFade("Wave", 0.05f);
  EXPECT_EQ(a->GetNextStateName(), "Wave");
  Frame(0.5f);
  EXPECT_EQ(a->GetCurrentStateName(), "Wave");
  ExpectNear(arm->localPosition(), {0, 1, 0});  // Wave from its start: half a second in
}

TEST_F(AnimatorTest, CrossFadeWithOffsetOrNoDurationSwitchesAsAsked) {
  Animator* a = MakeFighter();
  a->CrossFade("Wave", 0, 0, 0.5f);
  EXPECT_FALSE(a->IsInTransition());
  Frame(0);
  ExpectNear(arm->localPosition(), {0, 1, 0});
  a->Play("Wave");
  Frame(0.25f);
  ExpectNear(arm->localPosition(), {0, 0.5f, 0});
}

TEST_F(AnimatorTest, SpeedScalesTimeAndZeroFreezesThePose) {
  Animator* a = MakeFighter();
  a->Play("Wave");
  Frame(0.25f);
  ExpectNear(arm->localPosition(), {0, 0.5f, 0});
  a->set_speed(0);
  for (int i = 0; i < 3; ++i) Frame(0.25f);
  ExpectNear(arm->localPosition(), {0, 0.5f, 0});
  EXPECT_FLOAT_EQ(a->currentStateTime(), 0.25f);
  a->set_speed(2);
  Frame(0.125f);
  ExpectNear(arm->localPosition(), {0, 1, 0});
  // A state's own speed multiplies the animator's: Swing runs at 2.
  a->set_speed(1);
  a->Play("Swing");
  Frame(0.25f);
  ExpectNear(arm->localPosition(), {2, 0, 0});
  ExpectNear(hand->localPosition(), {0, 1, 0});
}

TEST_F(AnimatorTest, ADisabledAnimatorLeavesTheBonesAlone) {
  Animator* a = MakeFighter();
  a->Play("Wave");
  Frame(0.5f);
  EXPECT_EQ(animation().liveCount(), 1u);
  a->set_enabled(false);
  EXPECT_EQ(animation().liveCount(), 0u);
  arm->set_localPosition({7, 7, 7});  // the ragdoll moves the bone
  for (int i = 0; i < 3; ++i) Frame(0.1f);
  ExpectNear(arm->localPosition(), {7, 7, 7});
  EXPECT_FLOAT_EQ(a->currentStateTime(), 0.5f);
  a->set_enabled(true);
  Frame(0.25f);
  ExpectNear(arm->localPosition(), {0, 1.5f, 0});
}

TEST_F(AnimatorTest, UnknownStatesTriggersAndLayersLogAndChangeNothing) {
  Animator* a = MakeFighter();
  a->Play("Wave");
  LogCapture log;
  a->CrossFade("Punch", 0.1f);
  a->Play("Punch");
  a->CrossFade("Raise", 0.1f, 1);
  a->SetTrigger("APPEAR");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Animator on 'Fighter': CrossFade('Punch'): no such state; nothing changes"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Animator on 'Fighter': Play('Punch'): no such state"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "CrossFade('Raise') on layer 1, but there is only layer 0"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "SetTrigger('APPEAR'): no such trigger parameter"));
  EXPECT_EQ(a->GetCurrentStateName(), "Wave");
  EXPECT_FALSE(a->IsInTransition());

  Animator* bare = MakeFighter("");
  log.Clear();
  bare->CrossFade("Wave", 0.1f);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "CrossFade('Wave') with no controller"));
  Frame(0.1f);  // nothing to play: no crash, no pose
  EXPECT_EQ(bare->GetCurrentStateName(), "");

  // A controller made in code with no state at all plays nothing either.
  bare->set_runtimeAnimatorController(library().Add(std::make_unique<AnimatorController>("Empty")));
  Frame(0.1f);
  EXPECT_EQ(bare->GetCurrentStateName(), "");
  EXPECT_FALSE(bare->HasState("Rest"));
}

TEST_F(AnimatorTest, AMissingBonePathWarnsOnceAndTheRestPlays) {
  auto controller = std::make_unique<AnimatorController>("Partial");
  controller->AddState("MissingBone", library().Clip("MissingBone"));
  const AnimatorController* partial = library().Add(std::move(controller));
  LogCapture log;
  Animator* a = MakeFighter("");
  a->set_runtimeAnimatorController(partial);
  for (int i = 0; i < 3; ++i) Frame(0.1f);
  a->Rebind();
  Frame(0.1f);
  EXPECT_EQ(log.Count("animates 'Tail', which is no transform below the animator; that curve is skipped"), 1u);
  ExpectNear(arm->localPosition(), {3, 0, 0});
  EXPECT_EQ(library().Controller("Partial"), partial);
}

TEST_F(AnimatorTest, ADestroyedBoneIsSkipped) {
  Animator* a = MakeFighter();
  a->Play("Swing");
  Frame(0.1f);
  GameObject::DestroyImmediate(hand->gameObject());
  Frame(0.1f);
  EXPECT_GT(arm->localPosition().x, 0);
  EXPECT_EQ(a->GetCurrentStateName(), "Swing");
}

}  // namespace
}  // namespace Engine
