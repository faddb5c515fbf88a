/*
 * Runs the transform animator on real objects and compares position, rotation and scale with
 * values worked out by hand. A test fills in an asset's fields, calls DoAnimate with transforms
 * and an end callback, then steps the runtime until the callback has run or the frames are used
 * up. DoAnimate takes the first step itself, at t = 0, so values read right after it are already
 * animated. Accepted runs are listed in ListOfDynamicAnimation. Position ends at its starting
 * place, while rotation and scale stay where their curves leave them at t = 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "core/animator/TransformAnimatorAsset.h"
#include "platform/object/GameObject.h"
#include "support/ToolkitFixture.h"

using com::brenhal::core::CoreEnums;
using com::brenhal::core::TransformAnimatorAsset;
using Engine::AnimationCurve;
using Engine::GameObject;
using Engine::Transform;
using Engine::Vector3;

namespace {

// Holds a fresh asset for each test, so the fields a test doesn't set keep their defaults.
class TransformAnimatorAssetTest : public ToolkitTest::ToolkitFixture {
 protected:
  void SetUp() override {
    ToolkitFixture::SetUp();
    asset = std::make_unique<TransformAnimatorAsset>();
    asset->set_name("Test");
  }
  void TearDown() override {
    // The asset goes first, while the runtime it was used with still exists.
    asset.reset();
    ToolkitFixture::TearDown();
  }
  Transform* Make(const char* name, Vector3 position = {}) {
    GameObject* go = GameObject::Create(name);
    go->transform()->set_localPosition(position);
    return go->transform();
  }
  // The values a read takes, once per change, from now until the run ends (or frames run out).
  template <typename Read>
  std::vector<float> Watch(Read read, int frames, const bool& ended) {
    // The first entry is the value before any further frame, which is the t = 0 step when called
    // right after DoAnimate. Frames without a change add nothing, so the list doesn't depend on
    // how many frames lie between steps. The flag is taken by reference because the end callback
    // sets it during Step.
    std::vector<float> seen{read()};
    for (int i = 0; i < frames && !ended; ++i) {
      Step();
      if (read() != seen.back()) seen.push_back(read());
    }
    return seen;
  }
  // A tenth of a second out along x by one unit on a straight curve.
  void MoveOutAlongX() {
    asset->isPositionAnimationEnabled = true;
    asset->durationOfAnimation = 0.1f;
    asset->transitionTypeForPosition = CoreEnums::TransitionType::TransitionOut;
    asset->animatedLocalPosition = {1, 0, 0};
    asset->curveForPositionAnimation = AnimationCurve::Linear(0, 0, 1, 1);
  }
  static void ExpectValues(const std::vector<float>& seen, const std::vector<float>& expected) {
    // Stops here on a size mismatch, before the loop could index past the shorter list.
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-4f) << i;
  }
  std::unique_ptr<TransformAnimatorAsset> asset;
};

TEST_F(TransformAnimatorAssetTest, ATenthOfASecondTakesSixTimerSteps) {
  MoveOutAlongX();
  Transform* t = Make("Mover");
  int ends = 0;
  bool ended = false;
  asset->DoAnimate({t}, [&] {
    ++ends;
    ended = true;
  });
  ASSERT_EQ(asset->ListOfDynamicAnimation().size(), 1u);
  // Taken now because the list is empty once the run ends, and the step count is still needed
  // then.
  auto controller = asset->ListOfDynamicAnimation()[0];
  EXPECT_EQ(controller->StepCount(), 1);  // t = 0, inside the call
  // With R the time left out of 100, t = (100 - R) / 100: R = 83 gives 0.17. R falls by 17 a step,
  // so after 15 nothing is left and the run ends. Watch sees seven values, but only six are
  // counted steps; the last is the return home.
  const auto seen = Watch([t] { return t->localPosition().x; }, 60, ended);
  // R = 100, 83, 66, 49, 32, 15 give t = 0, .17, .34, .51, .68, .85; then home again.
  ExpectValues(seen, {0, 0.17f, 0.34f, 0.51f, 0.68f, 0.85f, 0});
  EXPECT_EQ(controller->StepCount(), 6);
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(asset->ListOfDynamicAnimation().empty());
  EXPECT_FALSE(asset->IsAnyTransformAlreadyAnimating({t}));
}

TEST_F(TransformAnimatorAssetTest, OneSecondIsFiftyNineStepsWhateverTheFrameRate) {
  asset->isRotationAnimationEnabled = true;
  asset->animatedLocalEulerAngle = {0, 0, 90};
  asset->curveForLocalEulerAngleAnimation = AnimationCurve::Linear(0, 0, 1, 1);
  Transform* t = Make("Spinner");
  bool ended = false;
  asset->DoAnimate({t}, [&] { ended = true; });
  auto controller = asset->ListOfDynamicAnimation()[0];
  // The limit of 400 frames is far above the second needed, so only a run that doesn't end reaches
  // it.
  for (int i = 0; i < 400 && !ended; ++i) Step();
  ASSERT_TRUE(ended);
  // The duration is left at its default. Counting down from 1000 by 17, the last value above zero
  // is 1000 - 58 * 17 = 14, which makes 59 steps with the one at 1000.
  EXPECT_EQ(controller->StepCount(), 59);
  EXPECT_NEAR(t->localEulerAngles().z, 90.0f, 1e-3f);
}

TEST_F(TransformAnimatorAssetTest, TransitionInComesHomeFromTheOffset) {
  // The transition type isn't set, so this also shows that the default is the way in.
  asset->isPositionAnimationEnabled = true;
  asset->durationOfAnimation = 0.1f;
  asset->animatedLocalPosition = {0, 2, 0};
  asset->curveForPositionAnimation = AnimationCurve::Linear(0, 0, 1, 1);
  Transform* t = Make("Dropper", {5, 1, 0});
  bool ended = false;
  asset->DoAnimate({t}, [&] { ended = true; });
  const auto seen = Watch([t] { return t->localPosition().y; }, 60, ended);
  // Home is y = 1 and the offset is 2, so y = 3 - 2t: t = 0.17 gives 2.66 and t = 0.85 gives 1.30.
  // The end puts it exactly on 1.
  ExpectValues(seen, {3, 2.66f, 2.32f, 1.98f, 1.64f, 1.30f, 1});
  EXPECT_FLOAT_EQ(t->localPosition().x, 5.0f);
}

TEST_F(TransformAnimatorAssetTest, OverlappingRequestsAreRefused) {
  asset->isScalingAnimationEnabled = true;
  asset->durationOfAnimation = 0.1f;
  asset->animatedLocalScale = {2, 2, 2};
  asset->curveForLocalScaleAnimation = AnimationCurve::Linear(0, 0, 1, 1);
  Transform* a = Make("A");
  Transform* b = Make("B");
  Transform* c = Make("C");
  int ends = 0, refusedEnds = 0;
  asset->DoAnimate({a}, [&] { ++ends; });
  // A second run may go on beside the first, as the two share no transform.
  asset->DoAnimate({b, c}, [&] { ++ends; });
  EXPECT_EQ(asset->ListOfDynamicAnimation().size(), 2u);
  // One busy transform is enough: "D" is idle, but c is in the second run.
  EXPECT_TRUE(asset->IsAnyTransformAlreadyAnimating({Make("D"), c}));
  // Refused as a whole because of a. No entry is added, and the callback is dropped, not called
  // early or later.
  asset->DoAnimate({Make("E"), a}, [&] { ++refusedEnds; });
  EXPECT_EQ(asset->ListOfDynamicAnimation().size(), 2u);
  const auto& records = capture->Records();
  const auto warning = std::find_if(records.begin(), records.end(), [](const Engine::LogRecord& r) {
    return r.text == "One of the 'transform' is busy with another animation. Failed To Execute the requested animation";
  });
  ASSERT_NE(warning, records.end());
  EXPECT_EQ(warning->level, Engine::LogLevel::Warning);
  Step(30);
  EXPECT_EQ(ends, 2);
  EXPECT_EQ(refusedEnds, 0);
  for (Transform* t : {a, b, c}) EXPECT_FLOAT_EQ(t->localScale().x, 2.0f);
  // Free again once ended.
  asset->DoAnimate({a, b}, [&] { ++ends; });
  EXPECT_EQ(asset->ListOfDynamicAnimation().size(), 1u);
}

TEST_F(TransformAnimatorAssetTest, SeparateScaleCurvesDriveEachAxis) {
  asset->isScalingAnimationEnabled = true;
  asset->durationOfAnimation = 0.1f;
  asset->axisTypeForScalingAnimation = CoreEnums::AxisType::Seperate;
  asset->animatedLocalScale = {3, 3, 3};
  asset->curveForLocalScaleAnimationOnX = AnimationCurve::Linear(0, 0, 1, 1);
  // A flat 0.5 holds y halfway between 1 and 3, at 2, from the first step to the last.
  asset->curveForLocalScaleAnimationOnY = AnimationCurve::Constant(0, 1, 0.5f);
  asset->curveForLocalScaleAnimationOnZ = AnimationCurve::Linear(0, 0, 1, 2);  // clamped to 1
  Transform* t = Make("Stretch");
  bool ended = false;
  asset->DoAnimate({t}, [&] { ended = true; });
  // The same collecting as in Watch, but for the whole vector, since the three axes move
  // differently.
  std::vector<Vector3> steps{t->localScale()};
  for (int i = 0; i < 60 && !ended; ++i) {
    Step();
    if (!(t->localScale() == steps.back())) steps.push_back(t->localScale());
  }
  ASSERT_TRUE(ended);
  ASSERT_GE(steps.size(), 3u);
  EXPECT_NEAR(steps[0].x, 1.0f, 1e-5f);  // t = 0
  EXPECT_NEAR(steps[0].y, 2.0f, 1e-5f);
  EXPECT_NEAR(steps[0].z, 1.0f, 1e-5f);
  EXPECT_NEAR(steps[1].x, 1.0f + 2.0f * 0.17f, 1e-4f);  // t = .17
  EXPECT_NEAR(steps[1].y, 2.0f, 1e-5f);
  // The z curve is twice as steep: t = 0.17 reads 0.34, giving 1.68 against 1.34 on x.
  EXPECT_NEAR(steps[1].z, 1.0f + 2.0f * 0.34f, 1e-4f);
  EXPECT_NEAR(t->localScale().x, 3.0f, 1e-5f);  // final: t = 1
  EXPECT_NEAR(t->localScale().y, 2.0f, 1e-5f);
  // The curve reads 2 at the end. Without the clamp z would finish at 1 + 2 * 2 = 5.
  EXPECT_NEAR(t->localScale().z, 3.0f, 1e-5f);
}

TEST_F(TransformAnimatorAssetTest, SeparatePositionAndRotationCurvesScaleEachAxis) {
  asset->isPositionAnimationEnabled = true;
  asset->isRotationAnimationEnabled = true;
  asset->durationOfAnimation = 0.1f;
  asset->axisTypeForPositionAnimation = CoreEnums::AxisType::Seperate;
  asset->axisTypeForRotationAnimation = CoreEnums::AxisType::Seperate;
  asset->animatedLocalPosition = {1, 1, 1};
  asset->animatedLocalEulerAngle = {0, 0, 40};
  // Flat curves make the result the same at each step, so the value right after DoAnimate is
  // enough to tell the formulas apart.
  asset->curveForPositionAnimationOnX = AnimationCurve::Constant(0, 1, 2);
  asset->curveForPositionAnimationOnY = AnimationCurve::Constant(0, 1, 0.5f);
  asset->curveForPositionAnimationOnZ = AnimationCurve::Constant(0, 1, 1);
  asset->curveForLocalEulerAngleAnimationOnZ = AnimationCurve::Constant(0, 1, 0.5f);

  // Out: each axis of the start times its curve; In: the offset place throughout.
  for (auto transition : {CoreEnums::TransitionType::TransitionOut, CoreEnums::TransitionType::TransitionIn}) {
    asset->transitionTypeForPosition = transition;
    // A new object each round, so both transitions start from the same place.
    Transform* t = Make("Axes", {2, 4, 6});
    bool ended = false;
    asset->DoAnimate({t}, [&] { ended = true; });
    const Vector3 first = t->localPosition();
    // Out: {2, 4, 6} times {2, 0.5, 1} is {4, 2, 6}. In: {2, 4, 6} plus the offset {1, 1, 1} is
    // {3, 5, 7}, and the curves don't show.
    const Vector3 expected = transition == CoreEnums::TransitionType::TransitionOut ? Vector3{4, 2, 6} : Vector3{3, 5, 7};
    EXPECT_NEAR(first.x, expected.x, 1e-5f);
    EXPECT_NEAR(first.y, expected.y, 1e-5f);
    EXPECT_NEAR(first.z, expected.z, 1e-5f);
    EXPECT_NEAR(t->localEulerAngles().z, 20.0f, 1e-3f);  // the target angle times 0.5
    Step(30);
    ASSERT_TRUE(ended);
    EXPECT_NEAR(t->localPosition().y, 4.0f, 1e-5f);  // home at the end
    EXPECT_NEAR(t->localEulerAngles().z, 20.0f, 1e-3f);
  }
}

TEST_F(TransformAnimatorAssetTest, ADestroyedTransformCancelsItsRun) {
  MoveOutAlongX();
  Transform* keep = Make("Keep");
  Transform* lose = Make("Lose");
  int ends = 0;
  asset->DoAnimate({keep, lose}, [&] { ++ends; });
  // Three frames leave the 0.1 s run unfinished, with keep on its way between 0 and 1.
  Step(3);
  // Destruction happens at the end of the frame, after that frame's timer step.
  GameObject::Destroy(lose->gameObject());
  Step();
  // Read only after the frame that destroyed the other object, so it is the last place the run
  // gave keep.
  const float where = keep->localPosition().x;
  EXPECT_GT(where, 0.0f);
  EXPECT_LT(where, 1.0f);
  Step(30);
  EXPECT_EQ(ends, 0);
  EXPECT_FLOAT_EQ(keep->localPosition().x, where);  // left where it stood
  // A cancelled run keeps its entry and its end callback isn't called, so keep still counts as
  // busy for this asset.
  EXPECT_EQ(asset->ListOfDynamicAnimation().size(), 1u);
  EXPECT_TRUE(asset->IsAnyTransformAlreadyAnimating({keep}));
}

TEST_F(TransformAnimatorAssetTest, ContentSetsTheFieldsAndANewStartScale) {
  // This asset comes from the fixture content and belongs to the runtime, unlike the one the
  // fixture creates.
  auto* bounce = Asset<TransformAnimatorAsset>("Bounce");
  ASSERT_NE(bounce, nullptr);
  EXPECT_TRUE(bounce->isScalingAnimationEnabled);
  EXPECT_FLOAT_EQ(bounce->durationOfAnimation, 0.2f);
  EXPECT_EQ(bounce->initialScalePoint, CoreEnums::InitialScalePoint::New);
  Transform* t = Make("Pop");
  // A scale far from the asset's own values, so a start taken from the transform would show at
  // once.
  t->set_localScale({9, 9, 9});
  bool ended = false;
  bounce->DoAnimate({t}, [&] { ended = true; });
  EXPECT_FLOAT_EQ(t->localScale().x, 0.5f);  // starts from the asset's scale, not the transform's
  // 40 frames are well past the 0.2 s duration.
  Step(40);
  EXPECT_TRUE(ended);
  EXPECT_FLOAT_EQ(t->localScale().x, 2.0f);
  EXPECT_TRUE(capture->Records().empty() || capture->Records().back().level == Engine::LogLevel::Info);
}

}  // namespace
