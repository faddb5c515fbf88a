/*
 * Checks that a scene transition reports smoothed progress, calls back once the new scene is
 * active, and refuses a second request while one runs. Each test starts a transition through the
 * static controller and steps frames until its running flag clears, while Seen collects what the
 * callbacks deliver. The flag is the state that matters most: the tests make sure it clears after
 * success, after a failed load and when the routine is stopped from outside. The last test reaches
 * the same loading through a SceneReference.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/CoreFixture.h"
#include "support/ScratchFolder.h"
#include "core/variables/SceneReference.h"
#include "core/scenes/SceneTransitionController.h"
#include "platform/content/ContentDatabase.h"
#include "platform/scene/SceneManager.h"

using namespace com::brenhal::core;
using Engine::LoadSceneMode;

namespace {

class SceneTransitionTest : public CoreTest::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    Boot();
  }
  // What one transition reported.
  struct Seen {
    std::vector<float> progress;
    int loaded = 0;
    // Stays -1 until the loaded callback has run.
    std::int64_t loadedFrame = -1;
  };
  // The callback writes into the caller's Seen by reference, so that object must outlive the
  // transition.
  std::function<void(float)> Progress(Seen& seen) {
    return [&seen](float p) { seen.progress.push_back(p); };
  }
  std::function<void()> Loaded(Seen& seen) {
    return [&seen] {
      ++seen.loaded;
      seen.loadedFrame = Frame();
    };
  }
  // Steps until the transition is over (at most `limit` frames); returns the frames stepped.
  int RunToEnd(int limit = 600) {
    int frames = 0;
    while (SceneTransitionController::IsSceneLoadOperationRunning() && frames < limit) {
      Step();
      ++frames;
    }
    return frames;
  }
  static std::string ActiveScene() {
    auto* s = Engine::SceneManager::GetActiveScene();
    return s ? s->name() : "";
  }
  static std::vector<float> NonZero(const std::vector<float>& values) {
    std::vector<float> out;
    for (float v : values)
      if (v != 0.0f) out.push_back(v);
    return out;
  }
};

// At speed 0.5 each report covers half of the remaining distance to 1: 0.5, 0.75, 0.875 and so on
// up to 0.9921875, then exactly 1. These fractions are exact in a float, so they can be compared
// without a tolerance.
TEST_F(SceneTransitionTest, HalfSpeedSmoothsTowardsTheLoadThenReportsExactlyOne) {
  Seen seen;
  SceneTransitionController::LoadScene("B", Progress(seen), Loaded(seen), 0.5f, 0.0f, LoadSceneMode::Single);
  EXPECT_TRUE(SceneTransitionController::IsSceneLoadOperationRunning());
  RunToEnd();
  EXPECT_FALSE(SceneTransitionController::IsSceneLoadOperationRunning());
  // The engine reads the request at the end of the next frame; until then the load reports 0.
  EXPECT_EQ(NonZero(seen.progress),
            (std::vector<float>{0.5f, 0.75f, 0.875f, 0.9375f, 0.96875f, 0.984375f, 0.9921875f, 1.0f}));
  // NonZero drops zeros wherever they stand. Checking that the first entries, as many as were
  // dropped, are zero proves that progress did not fall back to 0 later.
  for (std::size_t i = 0; i < seen.progress.size() - NonZero(seen.progress).size(); ++i)
    EXPECT_EQ(seen.progress[i], 0.0f);
  EXPECT_EQ(seen.loaded, 1);
  EXPECT_EQ(ActiveScene(), "B");
}

TEST_F(SceneTransitionTest, SecondRequestIsRefusedAndTheFirstGoesOn) {
  Seen first, second;
  SceneTransitionController::LoadScene("B", Progress(first), Loaded(first), 1.0f, 0.0f, LoadSceneMode::Single);
  Step(2);
  SceneTransitionController::LoadScene("A", Progress(second), Loaded(second), 1.0f, 0.0f, LoadSceneMode::Single);
  EXPECT_EQ(capture->Texts(Engine::LogLevel::Error),
            std::vector<std::string>{
                "Scene transition already running. Failed to take the request on new loaded scene : A"});
  RunToEnd();
  EXPECT_EQ(first.loaded, 1);
  EXPECT_EQ(first.progress.back(), 1.0f);
  EXPECT_TRUE(second.progress.empty());
  EXPECT_EQ(second.loaded, 0);
  // Gives a request that was queued instead of refused the time to load A after all.
  Step(10);
  EXPECT_EQ(ActiveScene(), "B");
}

TEST_F(SceneTransitionTest, UnknownSceneEndsTheTransitionWithAnError) {
  Seen seen;
  SceneTransitionController::LoadScene("Nowhere", Progress(seen), Loaded(seen), 0.5f, 0.0f, LoadSceneMode::Single);
  // An unknown name fails inside the call itself, so no frame has to pass before the flag is
  // clear.
  EXPECT_FALSE(SceneTransitionController::IsSceneLoadOperationRunning());
  EXPECT_TRUE(capture->Contains(Engine::LogLevel::Error,
                                "Scene transition failed : the scene 'Nowhere' could not be loaded"));
  Step(5);
  EXPECT_EQ(seen.loaded, 0);
  EXPECT_TRUE(seen.progress.empty());
  EXPECT_EQ(ActiveScene(), "A");

  Seen next;  // the controller takes the next request
  SceneTransitionController::LoadScene("B", {}, Loaded(next), 1.0f, 0.0f, LoadSceneMode::Single);
  RunToEnd();
  EXPECT_EQ(next.loaded, 1);
}

TEST_F(SceneTransitionTest, SceneWhoseFileIsMissingEndsTheTransitionWithAnErrorAndNoCallback) {
  Engine::Testing::ScratchFolder content;
  // Works on a copy, so the fixture folder that other tests load from keeps its B.json.
  std::filesystem::copy(Fixtures("core"), content.Path(), std::filesystem::copy_options::recursive);
  std::filesystem::remove(content / "scenes" / "B.json");
  // SetUp already booted a runtime on the complete content; a new one has to be started on the
  // reduced copy.
  StartRuntime(content.Path());
  Boot();
  Seen seen;
  SceneTransitionController::LoadScene("B", Progress(seen), Loaded(seen), 1.0f, 0.0f, LoadSceneMode::Single);
  RunToEnd();
  EXPECT_FALSE(SceneTransitionController::IsSceneLoadOperationRunning());
  EXPECT_TRUE(capture->Contains(Engine::LogLevel::Error, "scenes/B.json: file not found"));
  EXPECT_TRUE(capture->Contains(Engine::LogLevel::Error, "Scene transition failed : the scene 'B' could not be loaded"));
  // A callback that came late, after the flag had cleared, would be counted here.
  Step(5);
  EXPECT_EQ(seen.loaded, 0);
  EXPECT_EQ(ActiveScene(), "A");
}

TEST_F(SceneTransitionTest, ZeroOrNegativeSpeedStillFinishes) {
  for (float speed : {0.0f, -3.0f}) {
    Seen seen;
    // The first pass ends in B, so the second has to go back to A to be a real change of scene.
    SceneTransitionController::LoadScene(ActiveScene() == "A" ? "B" : "A", Progress(seen), Loaded(seen), speed, 0.0f,
                                         LoadSceneMode::Single);
    const int frames = RunToEnd();
    // Far below the 600 frames at which RunToEnd gives up, so a transition that stalls at these
    // speeds fails here.
    EXPECT_LT(frames, 20) << speed;
    EXPECT_EQ(seen.loaded, 1) << speed;
    ASSERT_FALSE(seen.progress.empty());
    EXPECT_EQ(seen.progress.back(), 1.0f);
  }
}

// A frame lasts 16.67 ms, so two frames make 33.3 ms and cover the 33 ms wait; 0.1 s is six
// frames, giving 2 + 6 = 8. A negative delay counts as none.
TEST_F(SceneTransitionTest, LoadedCallbackComesAfterActivationAndTheDelay) {
  // At 60 fps the 33 ms wait after activation takes 2 frames; a delay of 0.1 s 6 more.
  const struct {
    float delay;
    int framesAfterActivation;
  } cases[] = {{0.0f, 2}, {-1.0f, 2}, {0.1f, 8}};
  for (auto c : cases) {
    std::int64_t activated = -1;
    Engine::EventToken token =
        Engine::SceneManager::sceneLoaded().Add([&](Engine::Scene*, LoadSceneMode) { activated = Frame(); });
    Seen seen;
    SceneTransitionController::LoadScene(ActiveScene() == "A" ? "B" : "A", {}, Loaded(seen), 1.0f, c.delay,
                                         LoadSceneMode::Single);
    RunToEnd();
    // The handler refers to this pass's local variable, so it must be removed before the pass
    // ends.
    Engine::SceneManager::sceneLoaded().Remove(token);
    ASSERT_EQ(seen.loaded, 1) << c.delay;
    EXPECT_EQ(seen.loadedFrame - activated, c.framesAfterActivation) << c.delay;
  }
}

TEST_F(SceneTransitionTest, StoppedRoutineDoesNotLeaveTheFlagSet) {
  SceneTransitionController::LoadScene("B", {}, {}, 0.5f, 0.0f, LoadSceneMode::Single);
  // At half speed the progress needs many more frames to reach 1, so the routine is still in the
  // middle of its work.
  Step(3);
  ASSERT_TRUE(SceneTransitionController::IsSceneLoadOperationRunning());
  // Cuts the routine off before its last step, so the flag has to be cleared by something other
  // than the routine running to its end.
  runtime->world().routines().StopAll();
  EXPECT_FALSE(SceneTransitionController::IsSceneLoadOperationRunning());
}

TEST_F(SceneTransitionTest, SceneReferenceLoadsThroughItsVariableOrItsConstant) {
  // Through the variable: its own speed (0.5) is used, not the caller's (1.0).
  SceneReference viaVariable;
  viaVariable.UseConstant = false;
  viaVariable.Variable = Engine::Resources::Load<SceneVariable>("SceneB");
  ASSERT_TRUE(viaVariable.Variable);
  Seen seen;
  viaVariable.LoadScene(Progress(seen), Loaded(seen), 1.0f, 0.0f);
  RunToEnd();
  // The first report lies half of the way to 1, which reveals the speed of 0.5.
  EXPECT_EQ(NonZero(seen.progress).front(), 0.5f);
  EXPECT_EQ(seen.loaded, 1);
  EXPECT_EQ(ActiveScene(), "B");

  // No variable: a warning, then the constant name is loaded.
  SceneReference noVariable("A");
  noVariable.UseConstant = false;
  Seen second;
  noVariable.LoadScene(Progress(second), Loaded(second), 1.0f, 0.0f);
  RunToEnd();
  EXPECT_EQ(capture->Count("SceneReference : Variable is not assigned, returning the constant value"), 1u);
  EXPECT_EQ(second.loaded, 1);
  EXPECT_EQ(ActiveScene(), "A");
}

}  // namespace
