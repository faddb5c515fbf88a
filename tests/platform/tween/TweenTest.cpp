/*
 * Drives tweens by hand through the manager and watches the values and callbacks they deliver.
 * Tweens made through the facade go to the context's current manager and first move at its next
 * Update, which takes a scaled and an unscaled time step. The handle returned can adjust or kill
 * its tween until the tween ends; after that it does nothing. Most expected values rest on steps
 * that are exact in binary, such as 0.25 and 0.5, so they can be compared with plain equality.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/object/Object.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "support/ContextFixture.h"

namespace Engine {
namespace {

class TweenTest : public ::testing::Test {
 protected:
  // Feeds the same step to both clocks, so tests that don't care about paused game time need not
  // choose one.
  void Step(float dt, int times = 1) {
    for (int i = 0; i < times; ++i) manager_.Update(dt, dt);
  }

  // The context's manager is the one the Tweens facade reaches.
  void UseManager(TweenManager* manager) { engine_.context.tweens = manager; }

  // Declared before the engine, so it is built first and destroyed last and can record what the
  // engine logs in between.
  LogCapture log_;
  Testing::TestContext engine_;
  // Bound once to the context's first manager. It still refers to that one after UseManager puts
  // another or none in the context, which is how tests restore it.
  TweenManager& manager_ = *engine_.context.tweens;
};

// The least an object can be: something for a tween to be tied to and to outlive.
struct Probe : Object {};

TEST_F(TweenTest, LastStepDeliversExactlyTheEndValue) {
  struct Case {
    float from, to, duration, dt;
    Ease ease;
  };
  // Most durations are no whole number of steps, so the last step overshoots: 1/3 in steps of 0.1
  // ends at 0.4. The end must still be exact, though from + (to - from) can round to a
  // neighbouring float.
  const Case cases[] = {
      {0.0f, 1.0f, 1.0f / 3.0f, 0.1f, kDefaultEase},
      {0.1f, 0.7f, 0.35f, 0.1f, Ease::InOutSine},
      {-3.3f, 1e-3f, 0.2f, 1.0f / 60.0f, Ease::OutElastic},
      {5.0f, 5.1f, 1.0f, 0.3f, Ease::OutBounce},
      {1.0f, 0.0f, 0.25f, 1.0f / 60.0f, Ease::InBack},
  };
  for (const Case& c : cases) {
    std::vector<float> seen;
    int completed = 0;
    float direct = c.from;
    Tween t = Tweens::To(c.from, c.to, c.duration, [&](float v) { seen.push_back(v); })
                  .SetEase(c.ease)
                  .OnComplete([&] { ++completed; });
    Tweens::To(&direct, c.to, c.duration).SetEase(c.ease);
    // The limit keeps a tween that never ends from hanging the test.
    for (int i = 0; i < 1000 && t.IsPlaying(); ++i) Step(c.dt);
    // The count is taken once the tween has ended, and the five extra steps must not add to it.
    const std::size_t steps = seen.size();
    Step(c.dt, 5);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), c.to) << c.from << "->" << c.to;
    EXPECT_EQ(direct, c.to);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), c.to), 1);
    EXPECT_EQ(seen.size(), steps) << "stepped after finishing";
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(manager_.ActiveCount(), 0u);
  }
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  float v = -1;
  Tweens::To(2.0f, 4.0f, 1.0f, [&](float x) { v = x; });
  Step(0.5f);
  // Halfway through, OutQuad has covered 0.75 of the way, so 2 to 4 stands at 3.5.
  EXPECT_FLOAT_EQ(v, 2.0f + 2.0f * 0.75f);
}

TEST_F(TweenTest, StartsAtNextUpdateAndZeroDurationEndsOnFirstStep) {
  std::vector<float> seen;
  Tween t = Tweens::To(3.0f, 7.0f, 0.0f, [&](float v) { seen.push_back(v); });
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(t.IsPlaying());
  EXPECT_EQ(manager_.ActiveCount(), 1u);
  // Even a step of no time ends a tween of zero length, and it delivers the end value without the
  // start value first.
  Step(0.0f);
  EXPECT_EQ(seen, std::vector<float>{7.0f});
  EXPECT_FALSE(t.IsPlaying());
  EXPECT_EQ(manager_.ActiveCount(), 0u);
}

TEST_F(TweenTest, Loops) {
  struct Case {
    int loops;
    LoopType type;
    std::vector<float> expected;
  };
  // At the end of a loop the end value is delivered, not the start of the next loop. A yoyo with
  // an even count therefore finishes on its start value, and one with an odd count on its end
  // value.
  const Case cases[] = {
      {3, LoopType::Restart, {0.5f, 1, 0.5f, 1, 0.5f, 1}},
      {2, LoopType::Yoyo, {0.5f, 1, 0.5f, 0}},
      {3, LoopType::Yoyo, {0.5f, 1, 0.5f, 0, 0.5f, 1}},
  };
  for (const Case& c : cases) {
    std::vector<float> seen;
    int completed = 0;
    Tween t = Tweens::To(0.0f, 1.0f, 1.0f, [&](float v) { seen.push_back(v); })
                  .SetEase(Ease::Linear)
                  .SetLoops(c.loops, c.type)
                  .OnComplete([&] { ++completed; });
    // More steps than any case needs, so a value delivered after the last loop would lengthen the
    // list.
    Step(0.5f, 10);
    EXPECT_EQ(seen, c.expected) << c.loops;
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsPlaying());
  }
}

TEST_F(TweenTest, EndlessYoyoRunsUntilKilledAndHitsItsEndsExactly) {
  float value = 0;
  int completed = 0;
  const float from = 0.1f, to = 0.7f;
  Tween t = Tweens::To(from, to, 1.0f, [&](float v) { value = v; })
                .SetLoops(-1, LoopType::Yoyo)
                .OnComplete([&] { ++completed; });
  for (int step = 1; step <= 10000; ++step) {
    Step(0.25f);
    if (step % 4 == 0) {
      // Four steps of 0.25 make one loop exactly. Step 4 lands on the end, step 8 back on the
      // start, and after 2500 loops there must be no drift.
      ASSERT_EQ(value, (step / 4) % 2 == 1 ? to : from) << step;
    } else {
      ASSERT_GT(value, from);
      ASSERT_LT(value, to);
    }
  }
  EXPECT_TRUE(t.IsPlaying());
  t.Kill();
  Step(0.25f);
  EXPECT_FALSE(t.IsPlaying());
  // Step 10000 ends an even loop, on the start value. Killing without completing leaves the value
  // there, and the step after it changes nothing.
  EXPECT_EQ(value, from);
  EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, DelayWaitsBeforeTheFirstStep) {
  std::vector<float> seen;
  Tween t = Tweens::To(0.0f, 1.0f, 1.0f, [&](float v) { seen.push_back(v); })
                .SetEase(Ease::Linear)
                .SetDelay(0.3f);
  Step(0.25f);
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(t.IsPlaying());
  Step(0.25f, 10);
  // The second step reaches 0.5, and the 0.2 left over after the delay of 0.3 counts as progress.
  // The values are then 0.2, 0.45, 0.7, 0.95 and 1.
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_NEAR(seen.front(), 0.2f, 1e-6f);
  EXPECT_EQ(seen.back(), 1.0f);
}

TEST_F(TweenTest, ScaledTweensFollowTheScaledClockAndRealTimeTweensTheRealOne) {
  float scaled = -1, real = -1;
  Tween a = Tweens::To(0.0f, 1.0f, 1.0f, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
  Tweens::To(0.0f, 1.0f, 1.0f, [&](float v) { real = v; }).SetEase(Ease::Linear).SetUpdate(true);
  manager_.Update(0.0f, 0.5f);
  // The scaled clock stood still, yet the tween was stepped: its start value replaced the -1.
  EXPECT_EQ(scaled, 0.0f);
  EXPECT_EQ(real, 0.5f);
  manager_.Update(0.5f, 0.0f);
  EXPECT_EQ(scaled, 0.5f);
  EXPECT_EQ(real, 0.5f);
  // A running tween can switch clocks.
  a.SetUpdate(true);
  manager_.Update(0.0f, 0.25f);
  // Switching clocks keeps the time already run: 0.5 from the scaled clock plus 0.25 from the real
  // one.
  EXPECT_EQ(scaled, 0.75f);
}

TEST_F(TweenTest, KillWithOrWithoutCompleting) {
  for (bool complete : {false, true}) {
    float x = 0;
    int updates = 0, completed = 0;
    Tween t = Tweens::To(&x, 10.0f, 1.0f)
                  .SetEase(Ease::Linear)
                  .OnUpdate([&] { ++updates; })
                  .OnComplete([&] { ++completed; });
    Step(0.5f);
    ASSERT_EQ(x, 5.0f);
    t.Kill(complete);
    // The second kill finds the tween already gone, so completing twice must not run the callbacks
    // twice.
    t.Kill(complete);
    Step(0.5f, 3);
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_EQ(x, complete ? 10.0f : 5.0f);
    // Killing with completion delivers the end value as one more step, so OnUpdate runs again
    // before the tween is done. A plain kill runs neither callback.
    EXPECT_EQ(updates, complete ? 2 : 1);
    EXPECT_EQ(completed, complete ? 1 : 0);
  }
}

TEST_F(TweenTest, KillCompletingDeliversTheValueTheTweenWouldFinishOn) {
  struct Case {
    int loops;
    LoopType type;
    float expected;
  };
  // What counts is where the whole run would end, not the current loop. Two yoyo loops end back at
  // 0 and three at 1; an endless one has no last loop and takes the end value.
  const Case cases[] = {{2, LoopType::Yoyo, 0.0f}, {3, LoopType::Yoyo, 1.0f}, {-1, LoopType::Yoyo, 1.0f},
                        {2, LoopType::Restart, 1.0f}};
  for (const Case& c : cases) {
    float last = -1;
    Tween t = Tweens::To(0.0f, 1.0f, 1.0f, [&](float v) { last = v; }).SetLoops(c.loops, c.type);
    Step(0.75f, 2);  // now in the second loop
    t.Kill(true);
    EXPECT_EQ(last, c.expected) << c.loops;
  }
  int fired = 0;
  // Completing a delayed call early runs it at once, without waiting for an Update.
  Tweens::DelayedCall(5.0f, [&] { ++fired; }).Kill(true);
  EXPECT_EQ(fired, 1);
}

TEST_F(TweenTest, IsPlayingIsFalseForEmptyFinishedKilledAndStaleHandles) {
  EXPECT_FALSE(Tween().IsPlaying());
  // An empty handle accepts the whole chain of calls and ignores it, so callers need not test a
  // handle before using it.
  Tween().Kill(true);
  Tween().SetEase(Ease::Linear).SetLoops(2).OnComplete([] {});

  // The step callback may be null; the tween then just runs for its time.
  Tween finished = Tweens::To(0.0f, 1.0f, 0.1f, nullptr);
  Step(0.5f);
  EXPECT_FALSE(finished.IsPlaying());

  Tween old = Tweens::To(0.0f, 1.0f, 1.0f, nullptr);
  old.Kill();
  Step(0.1f);  // releases the slot, which the next tween reuses
  float v = 0;
  Tween fresh = Tweens::To(0.0f, 1.0f, 1.0f, [&](float x) { v = x; });
  EXPECT_FALSE(old.IsPlaying());
  // The old handle may share its slot with the new tween but must not reach it. Were these calls
  // to get through, the new tween would be dead or endless and could not finish one step later.
  old.Kill();
  old.SetLoops(-1);
  EXPECT_TRUE(fresh.IsPlaying());
  Step(1.0f);
  EXPECT_EQ(v, 1.0f);
  EXPECT_FALSE(fresh.IsPlaying());

  // Handles only act on the manager that made them.
  Tween mine = Tweens::To(0.0f, 1.0f, 1.0f, nullptr);
  TweenManager other;
  UseManager(&other);
  EXPECT_FALSE(mine.IsPlaying());
  mine.Kill();
  // The first manager must be back in the context before the local one goes out of scope, or the
  // context would be left pointing at a destroyed object.
  UseManager(&manager_);
  EXPECT_TRUE(mine.IsPlaying());
}

TEST_F(TweenTest, DestroyedTargetEndsQuietly) {
  auto probe = std::make_unique<Probe>();
  int steps = 0, updates = 0, completed = 0;
  float x = 0;
  // The target is given as a pointer here and as a handle below. Both must notice its destruction.
  Tween byPointer = Tweens::To(0.0f, 1.0f, 1.0f, [&](float) { ++steps; })
                        .SetTarget(probe.get())
                        .OnUpdate([&] { ++updates; })
                        .OnComplete([&] { ++completed; });
  Tween byHandle = Tweens::To(&x, 1.0f, 1.0f).SetTarget(probe->handle()).OnComplete([&] { ++completed; });
  Tween killedLater = Tweens::DelayedCall(0.1f, [&] { ++completed; }).SetTarget(probe.get());
  // Setting a null target unties the tween again, so this one runs to its end although the probe
  // dies.
  Tween untargeted = Tweens::To(0.0f, 1.0f, 1.0f, nullptr).SetTarget(probe.get()).SetTarget(nullptr);
  Step(0.05f);
  ASSERT_EQ(steps, 1);
  const float xBefore = x;

  probe.reset();
  // The handle reports the end as soon as the target is destroyed, before any Update has run.
  EXPECT_FALSE(byPointer.IsPlaying());
  // Asking for completion does not fire the call once its target is gone, since the callback could
  // use the dead object.
  killedLater.Kill(true);
  // Two seconds in all, more than any of these tweens needs, so a late callback would have shown.
  Step(0.25f, 8);
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(x, xBefore);
  EXPECT_FALSE(byHandle.IsPlaying());
  EXPECT_FALSE(untargeted.IsPlaying());  // finished normally
  EXPECT_EQ(manager_.ActiveCount(), 0u);
}

TEST_F(TweenTest, CallbacksCanCreateAndKillTweensDuringUpdate) {
  // The handles are declared first because the callbacks capture them by reference and use them
  // after they have been assigned.
  Tween self, later, created;
  int selfCalls = 0, laterCalls = 0, createdCalls = 0;
  self = Tweens::To(0.0f, 1.0f, 1.0f, [&](float) {
    ++selfCalls;
    created = Tweens::To(0.0f, 1.0f, 1.0f, [&](float) { ++createdCalls; });
    // This tween would be stepped later in the same Update, and the kill must take effect before
    // its turn comes.
    later.Kill();
    // The tween ends while its own callback is still running, so the manager must not destroy that
    // callback under it.
    self.Kill();
  });
  later = Tweens::To(0.0f, 1.0f, 1.0f, [&](float) { ++laterCalls; });
  Step(0.25f);
  EXPECT_EQ(selfCalls, 1);
  EXPECT_EQ(laterCalls, 0);
  EXPECT_EQ(createdCalls, 0) << "a tween made during Update waits for the next one";
  EXPECT_FALSE(self.IsPlaying());
  EXPECT_FALSE(later.IsPlaying());
  EXPECT_TRUE(created.IsPlaying());
  Step(0.25f);
  EXPECT_EQ(selfCalls, 1);
  EXPECT_EQ(createdCalls, 1);

  // Completing itself from its own step callback, then chaining from the completion.
  std::vector<float> seen;
  int chained = 0;
  Tween finisher;
  finisher = Tweens::To(0.0f, 1.0f, 1.0f, [&](float v) {
               seen.push_back(v);
               // Killing with completion calls this same callback again, inside the first call,
               // with the end value. The size check stops it from calling itself further.
               if (seen.size() == 1) finisher.Kill(true);
             }).OnComplete([&] { Tweens::DelayedCall(0.0f, [&] { ++chained; }); });
  Step(0.5f);
  // The step delivers 0.75, the eased value at half time, and the nested completion then delivers
  // 1.
  EXPECT_EQ(seen, (std::vector<float>{0.75f, 1.0f}));
  EXPECT_EQ(chained, 0);
  // The call chained from the completion has no delay, but it was made during an Update and so
  // runs in the next one, even one of zero length.
  Step(0.0f);
  EXPECT_EQ(chained, 1);
}

TEST_F(TweenTest, DelayedCallsInGameAndRealTime) {
  int game = 0, real = 0;
  Tweens::DelayedCall(0.5f, [&] { ++game; });
  Tweens::DelayedCall(0.5f, [&] { ++real; }, true);
  for (int i = 0; i < 4; ++i) manager_.Update(0.0f, 0.25f);  // game paused
  EXPECT_EQ(game, 0);
  EXPECT_EQ(real, 1);
  // The first game time to pass is half of what the delay needs, so the call fires on the second
  // of these updates.
  manager_.Update(0.25f, 0.25f);
  EXPECT_EQ(game, 0);
  manager_.Update(0.25f, 0.25f);
  // Further steps show that a call fires once and is then removed.
  Step(1.0f, 3);
  EXPECT_EQ(game, 1);
  EXPECT_EQ(real, 1);
  EXPECT_EQ(manager_.ActiveCount(), 0u);
}

TEST_F(TweenTest, InfiniteDelayNeverFiresAndBreaksNothing) {
  int fired = 0, stepped = 0;
  Tween game = Tweens::DelayedCall(Mathf::Infinity, [&] { ++fired; });
  Tween real = Tweens::DelayedCall(Mathf::Infinity, [&] { ++fired; }, true);
  Tween delayed = Tweens::To(0.0f, 1.0f, 1.0f, [&](float) { ++stepped; }).SetDelay(Mathf::Infinity);
  // The steps add up to about 1e33, huge but still finite in a float, so the clock never reaches
  // infinity.
  Step(1e30f, 1000);
  EXPECT_EQ(fired + stepped, 0);
  EXPECT_TRUE(game.IsPlaying() && real.IsPlaying() && delayed.IsPlaying());
  // An infinite delay is accepted as it is, with no warning, unlike NaN.
  EXPECT_TRUE(log_.Records().empty());
  game.Kill();
  delayed.Kill();
  // A killed tween drops out of the count at once, with no Update in between.
  EXPECT_EQ(manager_.ActiveCount(), 1u);
  real.Kill(true);  // completing fires it now
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(manager_.ActiveCount(), 0u);
}

TEST_F(TweenTest, KillAll) {
  int completed = 0;
  float last = 0;
  for (int i = 0; i < 3; ++i) Tweens::To(0.0f, 1.0f, 1.0f, nullptr).OnComplete([&] { ++completed; });
  // These tweens have not been stepped yet, and a plain kill must reach them too without running
  // their completions.
  manager_.KillAll();
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(manager_.ActiveCount(), 0u);

  Tweens::To(0.0f, 2.0f, 1.0f, [&](float v) { last = v; });
  for (int i = 0; i < 2; ++i)
    Tweens::To(0.0f, 1.0f, 1.0f, nullptr).OnComplete([&] {
      ++completed;
      Tweens::To(0.0f, 1.0f, 1.0f, nullptr);
    });
  Step(0.25f);
  // Completes the tweens that exist at the call. Those their callbacks create are left alone, or a
  // chain that renews itself could never be cleared.
  manager_.KillAll(true);
  EXPECT_EQ(completed, 2);
  EXPECT_EQ(last, 2.0f);
  EXPECT_EQ(manager_.ActiveCount(), 2u) << "tweens made by completion callbacks survive";
}

TEST_F(TweenTest, VectorAndColourTweens) {
  const Vector3 a{1, 2, 3}, b{0.1f, 0.2f, 0.3f};
  const Color c0{0.9f, 0.1f, 0.3f, 1.0f}, c1{0.2f, 0.7f, 0.6f, 0.0f};
  std::vector<Vector3> positions;
  std::vector<Color> colours;
  Tweens::To(a, b, 1.0f, [&](Vector3 v) { positions.push_back(v); }).SetEase(Ease::Linear);
  Tweens::To(c0, c1, 1.0f, [&](Color c) { colours.push_back(c); }).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
  // The vector tween ends after two of the four steps. The colour one uses all four: halfway, end,
  // halfway, start.
  Step(0.5f, 4);
  ASSERT_EQ(positions.size(), 2u);
  // Each component moves on its own: 1 to 0.1 is at 0.55 halfway, and 3 to 0.3 is at 1.65.
  EXPECT_NEAR(positions[0].x, 0.55f, 1e-6f);
  EXPECT_NEAR(positions[0].z, 1.65f, 1e-6f);
  EXPECT_EQ(positions[1], b);
  ASSERT_EQ(colours.size(), 4u);
  EXPECT_NEAR(colours[0].g, 0.4f, 1e-6f);
  EXPECT_EQ(colours[1], c1);
  EXPECT_EQ(colours[3], c0);
}

TEST_F(TweenTest, FloatTargetStartsFromItsValueAtTheFirstStep) {
  float x = 5;
  Tweens::To(&x, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
  x = 8;  // changed after creation, before the delay is over
  Step(0.5f);
  // This step uses up the delay exactly, so the tween starts with no progress and reads 8 as its
  // start value.
  EXPECT_EQ(x, 8.0f);
  Step(0.5f);
  // Halfway from 8 to 10. Had the start been read at creation, 5 to 10 would give 7.5 here.
  EXPECT_EQ(x, 9.0f);
  Step(0.5f);
  EXPECT_EQ(x, 10.0f);
}

TEST_F(TweenTest, BadInputIsLoggedAndFallsBack) {
  {
    // With no manager in the context there is nowhere to put a tween, so the caller gets an empty
    // handle and an error in the log.
    UseManager(nullptr);
    Tween none = Tweens::To(0.0f, 1.0f, 1.0f, nullptr);
    EXPECT_FALSE(none.IsPlaying());
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "no current TweenManager"));
    UseManager(&manager_);
  }
  EXPECT_FALSE(Tweens::To(nullptr, 1.0f, 1.0f).IsPlaying());
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "target float is null"));

  std::vector<float> seen;
  auto record = [&](float v) { seen.push_back(v); };
  Tweens::To(0.0f, 1.0f, -2.0f, record);                                      // -> duration 0
  // Each bad setting falls back alone: no loops becomes one loop, a NaN delay becomes none and an
  // unknown ease becomes the default. The tween itself still runs.
  Tweens::To(0.0f, 2.0f, 1.0f, record).SetLoops(0).SetDelay(NAN).SetEase(static_cast<Ease>(99));
  EXPECT_TRUE(log_.Contains(LogLevel::Warning, "duration -2"));
  EXPECT_TRUE(log_.Contains(LogLevel::Warning, "loop count 0"));
  EXPECT_TRUE(log_.Contains(LogLevel::Warning, "delay nan"));
  EXPECT_TRUE(log_.Contains(LogLevel::Warning, "unknown ease 99"));

  // A negative or NaN time step is taken as zero, but the Update still runs: new tweens start and
  // deliver a value.
  manager_.Update(-1.0f, NAN);
  EXPECT_TRUE(log_.Contains(LogLevel::Warning, "scaled delta time -1"));
  EXPECT_TRUE(log_.Contains(LogLevel::Warning, "unscaled delta time nan"));
  EXPECT_EQ(seen, (std::vector<float>{1.0f, 0.0f}));  // the zero-length one ended; the other did not move
  Step(0.5f);
  EXPECT_FLOAT_EQ(seen.back(), 2.0f * 0.75f);  // default ease
  Step(0.5f, 3);
  EXPECT_EQ(seen.back(), 2.0f);
  EXPECT_EQ(manager_.ActiveCount(), 0u);  // one loop only
}

}  // namespace
}  // namespace Engine
