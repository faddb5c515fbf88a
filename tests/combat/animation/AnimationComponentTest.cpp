// A run of an animation component: progression in game time against the clip's length,
// speed and time-scale curves with their clamps, timed events (with screen shake), pauses in
// real time, forced ends, overlapping runs, empty clips and missing parts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "combat/animation/AnimationTestStage.h"

using namespace Game::Scripts;
using AnimationTest::AnimationTestStage;

namespace {

// What a run reported, in order.
struct Recorder {
  std::vector<std::string> calls;
  // One progression value per callback, so the size counts the steps and size - 1 is the index of
  // the latest one.
  std::vector<float> steps;
  int completions = 0;

  // The returned callbacks hold this recorder's address, so it must stay in place and outlive the
  // runs that use it.
  AnimationComponent::OnPassingInterpolatedValueCallback OnStep() {
    return [this](float v) { steps.push_back(v); };
  }
  AnimationComponent::OnAnimationCompleteCallback OnComplete(const std::string& name = "complete") {
    return [this, name] {
      ++completions;
      calls.push_back(name);
    };
  }
  // The started and ended events write to the same list as the completion callback, which lets a
  // test check the order of all three.
  void Listen(AnimationComponent& a) {
    a.OnAnimationStartedEvent.AddListener([this] { calls.push_back("started"); });
    a.OnAnimationEndedEvent.AddListener([this] { calls.push_back("ended"); });
  }
};

using AnimationRun = AnimationTestStage;

TEST_F(AnimationRun, EventsAtZeroAndHalfFireWhenTheProgressionReachesThemAndTheOneAtOneNever) {
  const auto* clip = Clip("Strike1", 1.0f);
  Engine::Animator* animator = MakeAnimator({clip});
  // -1 stands for an event that has not fired.
  std::vector<int> firedAtStep(3, -1);
  Recorder record;
  AnimationComponent* move = MakeAnimation(animator, clip, [&](AnimationComponent& a) {
    const float markers[] = {0.0f, 0.5f, 1.0f};
    // The events get their final count before listeners are added, and they are reached by index
    // from then on.
    a._animationCustomEvents.resize(3);
    for (int i = 0; i < 3; ++i) {
      a._animationCustomEvents[static_cast<std::size_t>(i)]._animationMarker = markers[i];
      // The step's value is recorded before its events fire, so size - 1 names the step that set
      // the event off. With the opposite order the event at 0 would store -1 and look as if it had
      // not fired.
      a._animationCustomEvents[static_cast<std::size_t>(i)]._animationEvent.AddListener(
          [&, i] { firedAtStep[static_cast<std::size_t>(i)] = static_cast<int>(record.steps.size()) - 1; });
    }
  });
  record.Listen(*move);
  move->StartAnimation(record.OnStep(), record.OnComplete());
  EXPECT_EQ(firedAtStep[0], 0);  // the first step comes at once, at progression 0
  // The limit of 70 frames leaves some room over the 60 that a clip of 1 s needs, and keeps a run
  // that does not end from hanging the test.
  for (int frame = 0; frame < 70 && record.completions == 0; ++frame) Step();
  ASSERT_EQ(record.completions, 1);
  const int half = firedAtStep[1];
  ASSERT_GT(half, 0);
  EXPECT_GE(record.steps[static_cast<std::size_t>(half)], 0.5f);
  // The step before was still below the marker, so the event fired on the first step to reach it
  // and not later.
  EXPECT_LT(record.steps[static_cast<std::size_t>(half) - 1], 0.5f);
  EXPECT_EQ(firedAtStep[2], -1);
  // Progression stays below 1 in the reported steps, which is why a marker at exactly 1 is not
  // reached.
  for (float v : record.steps) EXPECT_LT(v, 1.0f);
  EXPECT_NEAR(static_cast<float>(record.steps.size()), 60.0f, 1.0f);  // one step a frame for 1 s
  EXPECT_EQ(record.calls, (std::vector<std::string>{"started", "complete", "ended"}));
  EXPECT_TRUE(move->AnimationCustomEvents()[1].HasInvoked());
}

TEST_F(AnimationRun, TheAnimatorCrossFadesFromTheStateStartOverTheNormalizedTransition) {
  const auto* clip = Clip("Kick2", 2.0f);
  Engine::Animator* animator = MakeAnimator({clip});
  // The transition time is a share of the clip's length: 0.25 of 2 s is a fade of 0.5 s, or 30
  // frames. The checks at 29 and 31 frames stand on either side of its end.
  AnimationComponent* move = MakeAnimation(animator, clip, [](AnimationComponent& a) { a._normalizedTransitionTime = 0.25f; });
  move->StartAnimation();
  EXPECT_EQ(animator->GetNextStateName(), "Kick2");
  Step(29);  // 0.483 s: inside the fade of 0.25 x 2 s
  EXPECT_TRUE(animator->IsInTransition());
  Step(2);
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_EQ(animator->GetCurrentStateName(), "Kick2");
  // The state's time counts from the start of the fade, not from its end, so after 31 frames it is
  // 31/60 s.
  EXPECT_NEAR(animator->currentStateTime(), 31.0f / 60, 1e-3f);
  EXPECT_NEAR(animator->gameObject()->transform()->localPosition().x, 31.0f / 60, 1e-3f);  // the clip's pose
}

TEST_F(AnimationRun, CurvesAreClampedThenScaledByTheirMultipliers) {
  // The curve value is clamped first and multiplied afterwards. In the first case 0.02 rises to
  // 0.1, then 0.1 x 2 x 1.5 gives 0.3, while the time curve's -1 becomes 0. In the last case 3
  // drops to 1 and is halved to 0.5.
  struct Case {
    float speedCurve, speedMultiplier, baseSpeed, expectedAnimatorSpeed;
    float timeCurve, timeMultiplier, expectedTimeScale;
  } cases[] = {
      {0.02f, 2.0f, 1.5f, 0.1f * 2.0f * 1.5f, -1.0f, 2.0f, 0.0f},  // slowest is a tenth
      {0.5f, 1.0f, 1.0f, 0.5f, 0.5f, 3.0f, 1.5f},
      {3.0f, 0.5f, 1.0f, 0.5f, 2.0f, 0.5f, 0.5f},  // never beyond the multiplier
  };
  const auto* clip = Clip("Special1", 1.0f);
  Engine::Animator* animator = MakeAnimator({clip});
  for (const Case& c : cases) {
    AnimationComponent* move = MakeAnimation(animator, clip, [&](AnimationComponent& a) {
      // Constant curves make the result independent of how far the run has come when it is
      // checked.
      a._animatorSpeedCurve = Engine::AnimationCurve::Constant(0, 1, c.speedCurve);
      a._animatorSpeedCurveMultiplier = c.speedMultiplier;
      a._timeScaleCurve = Engine::AnimationCurve::Constant(0, 1, c.timeCurve);
      a._timeScaleMultiplier = c.timeMultiplier;
    });
    move->SetAnimationSpeed(c.baseSpeed);
    move->StartAnimation();
    Step(3);
    EXPECT_FLOAT_EQ(animator->speed(), c.expectedAnimatorSpeed) << "speed curve " << c.speedCurve;
    // This field holds the clamped curve times its multiplier without the base speed: 0.3 / 1.5 =
    // 0.2 in the first case.
    EXPECT_FLOAT_EQ(move->animationSpeedCurve, c.expectedAnimatorSpeed / c.baseSpeed);
    EXPECT_FLOAT_EQ(move->timeScaleCurve, c.expectedTimeScale) << "time curve " << c.timeCurve;
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f);  // the run leaves game time to its caller
    // A stop takes effect only at the next step. Without that step this run would still be setting
    // the speed of the shared animator when the next case starts its own.
    move->StopAnimation();
    Step();
  }
}

TEST_F(AnimationRun, ASpeedCurveShapesTheAnimatorAlongTheProgression) {
  const auto* clip = Clip("Strike2", 1.0f);
  Engine::Animator* animator = MakeAnimator({clip});
  AnimationComponent* move = MakeAnimation(animator, clip, [](AnimationComponent& a) {
    a._animatorSpeedCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
  });
  std::vector<float> speeds;
  // The speed is read inside the progression callback, so entry n shows what the animator was
  // given for step n, at progression n/60.
  move->StartAnimation([&](float) { speeds.push_back(animator->speed()); });
  Step(59);
  ASSERT_GE(speeds.size(), 59u);
  // The curve is 0 at the start, but the lower clamp keeps the animator moving at a tenth.
  EXPECT_FLOAT_EQ(speeds[0], 0.1f);
  EXPECT_NEAR(speeds[30], 0.5f, 1e-3f);
  EXPECT_NEAR(speeds[58], 58.0f / 60, 1e-3f);
}

TEST_F(AnimationRun, APauseHoldsTheAnimatorForRealTimeWhileTheRunKeepsItsGameTimeLength) {
  Engine::Time::set_timeScale(0.5f);  // a frame is 1/60 s of real time and 1/120 s of game time
  const auto* clip = Clip("HitBody", 1.0f);
  Engine::Animator* animator = MakeAnimator({clip});
  AnimationComponent* hit = MakeAnimation(animator, clip);
  Recorder record;
  hit->StartAnimation({}, record.OnComplete());
  hit->PauseAnimation(0.2f);
  int heldFrames = 0, frames = 0;
  float heldStateTime = animator->currentStateTime();
  // A run that does not complete ends the loop after 300 frames instead of hanging it.
  while (record.completions == 0 && frames < 300) {
    Step();
    ++frames;
    if (animator->speed() == 0) {
      ++heldFrames;
      // While held, the state's time must not move at all, although the run's own clock goes on.
      EXPECT_FLOAT_EQ(animator->currentStateTime(), heldStateTime) << "frame " << frames;
    } else {
      EXPECT_FLOAT_EQ(animator->speed(), 1.0f);
    }
  }
  EXPECT_NEAR(heldFrames, 12, 1);  // 0.2 s of real time, not of game time (24 frames)
  EXPECT_NEAR(frames, 120, 1);     // 1 s of game time from the start, pause or not
  EXPECT_FALSE(hit->IsPaused());
}

TEST_F(AnimationRun, ASecondPauseReplacesTheFirstPausesEnd) {
  const auto* clip = Clip("HitHead", 2.0f);
  Engine::Animator* animator = MakeAnimator({clip});
  AnimationComponent* hit = MakeAnimation(animator, clip);
  hit->StartAnimation();
  hit->PauseAnimation(0.2f);
  Step(6);  // 0.1 s into the first pause
  // The first pause would have ended 0.1 s after this call. Resuming a full 0.5 s after it shows
  // that the first pause's end no longer counts.
  hit->PauseAnimation(0.5f);
  const double secondCall = Engine::Time::unscaledTimeAsDouble();
  double resumedAt = -1;
  for (int frame = 0; frame < 60 && resumedAt < 0; ++frame) {
    Step();
    if (animator->speed() > 0) resumedAt = Engine::Time::unscaledTimeAsDouble();
  }
  // The resume is only seen at frame boundaries, hence the tolerance of a frame and a half.
  EXPECT_NEAR(resumedAt - secondCall, 0.5, 1.5 / 60);
  EXPECT_FLOAT_EQ(hit->AnimatorSpeed(), 1.0f);
}

TEST_F(AnimationRun, APauseWithoutLengthHoldsUntilTheSpeedIsSetAgain) {
  const auto* clip = Clip("Victory", 1.0f);
  Engine::Animator* animator = MakeAnimator({clip});
  AnimationComponent* pose = MakeAnimation(animator, clip);
  pose->StartAnimation();
  pose->PauseAnimation();
  Step(30);
  EXPECT_EQ(animator->speed(), 0.0f);
  EXPECT_TRUE(pose->IsPaused());
  pose->SetAnimationSpeed(0.5f);
  EXPECT_EQ(animator->speed(), 0.5f);  // at once, before the run's next step
  Step();
  // The speed holds through the run's next step, so that step does not bring the pause's zero
  // back.
  EXPECT_FLOAT_EQ(animator->speed(), 0.5f);
}

TEST_F(AnimationRun, AStopEndsTheRunAtItsNextStepWithTheUsualReport) {
  const auto* clip = Clip("Strike3", 1.0f);
  AnimationComponent* move = MakeAnimation(MakeAnimator({clip}), clip);
  Recorder record;
  record.Listen(*move);
  move->StartAnimation(record.OnStep(), record.OnComplete());
  Step(10);
  move->StopAnimation();
  // The stop only marks the run. Its completion is reported from the next step, so a caller must
  // not expect the callback inside StopAnimation.
  EXPECT_TRUE(move->IsForceQuitInvoked());
  EXPECT_EQ(record.completions, 0);
  Step();
  EXPECT_EQ(record.completions, 1);
  // One step came with the start and ten with the frames. The step that ends the run adds no
  // progression.
  EXPECT_EQ(record.steps.size(), 11u);
  EXPECT_EQ(record.calls, (std::vector<std::string>{"started", "complete", "ended"}));
  // These frames carry on past the clip's natural end, where a run that was still alive would
  // complete a second time.
  Step(60);
  EXPECT_EQ(record.completions, 1);
}

TEST_F(AnimationRun, ASecondStartRunsBesideTheFirstAndBothCallTheLastCallback) {
  const auto* clip = Clip("EnemyJab", 1.0f);
  AnimationComponent* jab = MakeAnimation(MakeAnimator({clip}), clip);
  Recorder first, second;
  jab->StartAnimation(first.OnStep(), first.OnComplete());
  Step(30);
  // The second start replaces the stored callbacks without ending the first run, so from here on
  // both runs report to the second recorder and the first recorder's completion is not called.
  jab->StartAnimation(second.OnStep(), second.OnComplete());
  std::vector<int> endFrames;
  for (int frame = 1; frame <= 70; ++frame) {
    const int before = second.completions;
    Step();
    if (second.completions > before) endFrames.push_back(frame);
  }
  EXPECT_EQ(first.completions, 0);
  ASSERT_EQ(endFrames.size(), 2u);
  EXPECT_NEAR(endFrames[0], 30, 1);  // the first run, 1 s after its start
  EXPECT_NEAR(endFrames[1], 60, 1);
  // While both ran, the last callback heard both progressions each frame.
  EXPECT_NEAR(static_cast<float>(second.steps.size()), 90.0f, 2.0f);
}

TEST_F(AnimationRun, ACallbackMayStartTheSameAnimationAgain) {
  const auto* clip = Clip("EnemyHook", 0.25f);
  AnimationComponent* hook = MakeAnimation(MakeAnimator({clip}), clip);
  int completions = 0;
  // The lambda refers to the variable again itself in order to pass it on, so that variable has to
  // live until the last run has completed.
  std::function<void()> again = [&] {
    if (++completions < 3) hook->StartAnimation({}, again);
  };
  hook->StartAnimation({}, again);
  // Each run of 0.25 s takes about 15 frames, so three of them fit into 60.
  Step(60);
  EXPECT_EQ(completions, 3);
}

TEST_F(AnimationRun, AClipOfLengthZeroEndsAtItsFirstStepWithoutProgression) {
  const auto* clip = Clip("Empty", 0.0f);
  AnimationComponent* move = MakeAnimation(MakeAnimator({clip}), clip);
  Recorder record;
  record.Listen(*move);
  move->StartAnimation(record.OnStep(), record.OnComplete());
  // No step was made, so start, completion and end all happened inside StartAnimation, before it
  // returned. Callers must be ready for a callback that early.
  EXPECT_EQ(record.calls, (std::vector<std::string>{"started", "complete", "ended"}));
  EXPECT_TRUE(record.steps.empty());
}

TEST_F(AnimationRun, TheDelayIsGameTime) {
  Engine::Time::set_timeScale(0.5f);
  const auto* clip = Clip("EnemyKick", 1.0f);
  Engine::Animator* animator = MakeAnimator({clip});
  AnimationComponent* kick = MakeAnimation(animator, clip, [](AnimationComponent& a) { a._delay = 0.25f; });
  Recorder record;
  record.Listen(*kick);
  kick->StartAnimation();
  int frames = 0;
  // The started event is held back until the delay is over, so an empty list means that the run is
  // still waiting.
  while (record.calls.empty() && frames < 200) {
    Step();
    ++frames;
  }
  EXPECT_NEAR(frames, 30, 1);  // 0.25 s of game time at half speed, not the 15 frames of real time
  EXPECT_EQ(animator->GetNextStateName(), "EnemyKick");
}

TEST_F(AnimationRun, EventsShakeTheLiveCameraOnlyWithIntensityAndDurationAboveZero) {
  struct Case {
    float intensity, duration;
    bool shakes;
  } cases[] = {{2.0f, 0.25f, true}, {0.0f, 0.25f, false}, {2.0f, 0.0f, false}, {-1.0f, 1.0f, false}};
  const auto* clip = Clip("Special3", 0.5f);
  Engine::Animator* animator = MakeAnimator({clip});
  for (const Case& c : cases) {
    int fired = 0;
    AnimationComponent* move = MakeAnimation(animator, clip, [&](AnimationComponent& a) {
      a._animationCustomEvents.resize(1);
      a._animationCustomEvents[0]._screenShakeIntensity = c.intensity;
      a._animationCustomEvents[0]._screenShakeDuration = c.duration;
      a._animationCustomEvents[0]._animationEvent.AddListener([&] { ++fired; });
    });
    move->StartAnimation();
    // The event fires during StartAnimation, and it does so in all four cases: a missing shake
    // does not hold back its listeners.
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(container()->IsShaking(), c.shakes) << c.intensity << ", " << c.duration;
    if (c.shakes) {
      // The intensity reaches the live camera's noise unchanged as its amplitude gain.
      EXPECT_FLOAT_EQ(Cam("Default")->noise()->amplitudeGain(), c.intensity);
    }
    // 40 frames are about 0.67 s, longer than both the clip and the shake of 0.25 s, so the next
    // case does not find the camera still shaking.
    Step(40);
  }
}

TEST_F(AnimationRun, EveryRunFiresTheEventsAgain) {
  const auto* clip = Clip("Strike1", 0.25f);
  int fired = 0;
  AnimationComponent* move = MakeAnimation(MakeAnimator({clip}), clip, [&](AnimationComponent& a) {
    a._animationCustomEvents.resize(1);
    a._animationCustomEvents[0]._animationMarker = 0.5f;
    a._animationCustomEvents[0]._animationEvent.AddListener([&] { ++fired; });
  });
  for (int run = 1; run <= 2; ++run) {
    move->StartAnimation();
    // 20 frames outlast the 15 of the clip, so the first run is over before the second starts. The
    // event's invoked mark must not carry over, or the second run would leave the count at 1.
    Step(20);
    EXPECT_EQ(fired, run);
  }
}

TEST_F(AnimationRun, WithoutAnimatorOrClipItWarnsAndNeverStarts) {
  struct Case {
    bool animator, clip;
  } cases[] = {{false, true}, {true, false}, {false, false}};
  const auto* clip = Clip("Run", 1.0f);
  Engine::Animator* animator = MakeAnimator({clip});
  for (const Case& c : cases) {
    // A fresh capture for each case makes each one log its own warning; one shared by all would
    // let the first case's message satisfy the others.
    Engine::LogCapture log;
    AnimationComponent* move = MakeAnimation(c.animator ? animator : nullptr, c.clip ? clip : nullptr);
    Recorder record;
    record.Listen(*move);
    move->StartAnimation(record.OnStep(), record.OnComplete());
    // 90 frames are longer than the clip, so a run that started late would also show up in the
    // record.
    Step(90);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Animator & Animation is not assigned"));
    EXPECT_TRUE(record.calls.empty());
    EXPECT_TRUE(record.steps.empty());
  }
}

TEST_F(AnimationRun, OnAnInactiveObjectItSaysSoAndNeverStarts) {
  Engine::LogCapture log;
  const auto* clip = Clip("Run", 1.0f);
  AnimationComponent* move = MakeAnimation(MakeAnimator({clip}), clip);
  // The object goes inactive only after the component was created, so the animator and clip are in
  // place and the inactive object alone stops the start.
  move->gameObject()->SetActive(false);
  Recorder record;
  record.Listen(*move);
  move->StartAnimation(record.OnStep(), record.OnComplete());
  Step(70);
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "AnimationComponent : 'Move' is inactive; the animation cannot start"));
  EXPECT_TRUE(record.calls.empty());
}

TEST_F(AnimationRun, TheDefaultsBecomeCurrentWhenCreatedAndSettersReplaceThemForLaterRuns) {
  const auto* run = Clip("Run", 1.0f);
  const auto* idle = Clip("FightIdle", 1.0f);
  Engine::Animator* first = MakeAnimator({run, idle}, "First");
  Engine::Animator* second = MakeAnimator({run, idle}, "Second");
  AnimationComponent* move = MakeAnimation(first, run);
  EXPECT_EQ(move->CurrentAnimator(), first);
  EXPECT_EQ(move->CurrentAnimationClip(), run);
  move->SetAnimator(second);
  move->SetAnimation(idle);
  // The setters changed both parts before this start, so the run uses the second animator and the
  // idle clip, and the default animator is left without a next state.
  move->StartAnimation();
  EXPECT_EQ(second->GetNextStateName(), "FightIdle");
  EXPECT_EQ(first->GetNextStateName(), "");
}

TEST_F(AnimationRun, DeactivatingTheObjectEndsTheRunWithoutAReport) {
  const auto* clip = Clip("Run", 1.0f);
  AnimationComponent* move = MakeAnimation(MakeAnimator({clip}), clip);
  Recorder record;
  move->StartAnimation({}, record.OnComplete());
  Step(5);
  // Unlike StopAnimation, deactivating drops the run without calling the completion callback, so
  // code that waits for that callback gets no answer.
  move->gameObject()->SetActive(false);
  Step(90);
  EXPECT_EQ(record.completions, 0);
}

}  // namespace
