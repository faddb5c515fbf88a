/*
 * Runs timed delays in a booted toolkit, stepping a set number of frames and comparing what the
 * callbacks recorded with the frames the delay should take. Start hands CentralDelay callbacks
 * that write into a Seen record by reference, so the record has to stay alive until its delay has
 * ended or been unregistered. Steps are 1/60 s long, which makes 0.5 s come out at 30 frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/scheduling/BatchedUpdate.h"
#include "core/scheduling/CentralDelay.h"
#include "support/CoreFixture.h"
#include "platform/scene/SceneManager.h"

using namespace com::brenhal::core;

namespace {

class CentralDelayTest : public CoreTest::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    Boot();
    delays = CentralDelay::Instance.get();
    ASSERT_NE(delays, nullptr);
  }
  // What one delay reported, by stepped frame (1 = the first frame after SetDelay).
  struct Seen {
    std::vector<float> progress;
    std::vector<int> endFrames;
  };
  std::shared_ptr<CentralDelay::DelayInstance> Start(float delay, Seen& seen, bool withProgress = true,
                                                     bool cancelOnSceneLoad = true) {
    // The end callback reads this shared member when it fires, so two delays in flight at once
    // give right numbers only if both were started in the same frame.
    start = Frame();
    std::function<void(float)> progress;
    if (withProgress) progress = [&seen](float p) { seen.progress.push_back(p); };
    return delays->SetDelay(delay, cancelOnSceneLoad, progress,
                            [this, &seen] { seen.endFrames.push_back(static_cast<int>(Frame() - start)); });
  }

  CentralDelay* delays = nullptr;
  std::int64_t start = 0;
};

TEST_F(CentralDelayTest, HalfASecondAtSixtyFramesPerSecond) {
  Seen seen;
  auto delay = Start(0.5f, seen);
  Step(40);
  ASSERT_EQ(seen.endFrames.size(), 1u);
  // 0.5 s times 60 is 30, but summed float frame times can fall a hair short after 30 frames, and
  // then the end comes in frame 31.
  EXPECT_TRUE(seen.endFrames[0] == 30 || seen.endFrames[0] == 31) << seen.endFrames[0];
  ASSERT_EQ(seen.progress.size(), static_cast<std::size_t>(seen.endFrames[0]));
  // Progress is the share of time left, so the first report is already one frame down: 1 - 1/30,
  // about 0.967.
  EXPECT_NEAR(seen.progress.front(), 1.0f - 1.0f / 30.0f, 1e-5f);
  for (std::size_t i = 1; i < seen.progress.size(); ++i)
    EXPECT_NEAR(seen.progress[i - 1] - seen.progress[i], 1.0f / 30.0f, 1e-5f);
  EXPECT_LE(seen.progress.back(), 1e-5f);
  EXPECT_FALSE(delay->IsRunning());
  EXPECT_FALSE(BatchedUpdate::Instance->IsUpdateThreadRunning(delay.get()));
  EXPECT_TRUE(delays->ListOfDelayInstance().empty());  // ended delays are dropped
}

TEST_F(CentralDelayTest, ZeroOrNegativeDelayEndsInTheFirstSteppedFrame) {
  // NaN has to behave like zero: one report of exactly 0 and the end in frame 1.
  const struct {
    float delay;
    bool withProgress;
  } cases[] = {{0.0f, false}, {0.0f, true}, {-2.0f, true}, {NAN, true}};
  for (auto c : cases) {
    Seen seen;
    Start(c.delay, seen, c.withProgress);
    Step(3);
    EXPECT_EQ(seen.endFrames, std::vector<int>{1}) << c.delay;
    if (c.withProgress) {
      EXPECT_EQ(seen.progress, std::vector<float>{0.0f}) << c.delay;
    }
  }
}

TEST_F(CentralDelayTest, ForceUnregisterStopsBothCallbacks) {
  Seen early, late;
  auto first = Start(0.5f, early);
  first->ForceUnregister();  // before the scheduler has even taken it
  Step(5);
  auto second = Start(0.5f, late);
  Step(5);
  second->ForceUnregister();
  Step(40);
  EXPECT_TRUE(early.progress.empty());
  EXPECT_TRUE(early.endFrames.empty());
  EXPECT_EQ(late.progress.size(), 5u);
  EXPECT_TRUE(late.endFrames.empty());
  EXPECT_EQ(BatchedUpdate::Instance->BatchUpdateHandlerTracker().size(), 0u);
}

TEST_F(CentralDelayTest, SceneUnloadCancelsOnlyTheDelaysThatAskForIt) {
  Seen cancelled, kept;
  auto a = Start(0.5f, cancelled, false, true);
  auto b = Start(0.5f, kept, false, false);
  Step(10);
  ASSERT_TRUE(Engine::SceneManager::LoadScene("B"));
  // Checked before another frame runs, so the load itself must already have dropped the cancelled
  // delay.
  EXPECT_EQ(delays->ListOfDelayInstance().size(), 1u);
  Step(30);
  EXPECT_TRUE(cancelled.endFrames.empty());
  ASSERT_EQ(kept.endFrames.size(), 1u);
  // The scene change costs the surviving delay no frame.
  EXPECT_TRUE(kept.endFrames[0] == 30 || kept.endFrames[0] == 31) << kept.endFrames[0];
}

TEST_F(CentralDelayTest, HandleOutlivesTheList) {
  Seen seen;
  // 0.1 s is about 6 frames, so 10 steps pass the end; the shared pointer then keeps the instance
  // alive after the list has let go of it.
  auto delay = Start(0.1f, seen, false);
  Step(10);
  ASSERT_EQ(seen.endFrames.size(), 1u);
  ASSERT_TRUE(delays->ListOfDelayInstance().empty());
  delay->ForceUnregister();  // harmless after the end
  Step(2);
  EXPECT_EQ(seen.endFrames.size(), 1u);
}

}  // namespace
