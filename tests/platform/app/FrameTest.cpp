// The order of one frame's phases, fixed steps under the time scale, and tweens on objects.
#include "support/EngineFixture.h"
#include "platform/object/World.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"

using namespace Engine;
using namespace EngineTest;

namespace {

// Runs the engine frame by frame and checks what each frame did. A behaviour appends one word per
// phase to this shared list, so the order within a frame can be compared as a whole, and it counts
// its fixed steps for the test of the time scale. The list outlives a test, so the test that reads
// it clears it first. Tweens on objects are judged by their handles and by the object's scale
// after a number of frames.
std::vector<std::string> g_order;

class Phases : public Behaviour {
 public:
  int fixedSteps = 0;
  void Start() override {
    // The loop awaits before its first push, so starting it adds no word by itself.
    StartRoutine(Loop());
    // Ten seconds is far longer than the order test runs, so the tween still reports on the frame
    // that is compared.
    Tweens::To(0.0f, 1.0f, 10.0f, [](float) { g_order.push_back("tween"); });
  }
  void FixedUpdate() override { ++fixedSteps; }
  void Update() override { g_order.push_back("update"); }
  void LateUpdate() override { g_order.push_back("late"); }
  Routine Loop() {
    for (;;) {
      co_await NextFrame{};
      g_order.push_back("routine");
      co_await EndOfFrame{};
      g_order.push_back("end-of-frame");
    }
  }
};

using Frames = EngineFixture;

TEST_F(Frames, PhasesRunInTheDocumentedOrder) {
  g_order.clear();
  GameObject::Create("P")->AddComponent<Phases>();
  Step();  // Start, first Update; the routine and the tween begin waiting
  // The starting frame differs from later ones, so its words are thrown away and one settled frame
  // is compared.
  g_order.clear();
  Step();
  EXPECT_EQ(g_order, (std::vector<std::string>{"update", "routine", "tween", "late", "end-of-frame"}));
}

TEST_F(Frames, FixedStepsFollowScaledTime) {
  auto* p = GameObject::Create("P")->AddComponent<Phases>();
  Step();
  Time::set_fixedDeltaTime(0.02f);
  const int before = p->fixedSteps;
  Step(60);  // one second at 1/60: 50 fixed steps of 0.02 s
  // One step of slack, because the time left over from earlier frames may push a step across
  // either end of the count.
  EXPECT_NEAR(p->fixedSteps - before, 50, 1);
  Time::set_timeScale(0.5f);
  const int half = p->fixedSteps;
  Step(60);
  // 60 frames at 1/60 s and half speed give 0.5 s of scaled time, and 0.5 / 0.02 is 25 steps.
  EXPECT_NEAR(p->fixedSteps - half, 25, 1);
  Time::set_timeScale(-1.0f);  // used as 0: no fixed steps, no scaled time
  const int frozen = p->fixedSteps;
  const float t = Time::time();
  Step(30);
  EXPECT_EQ(p->fixedSteps, frozen);
  EXPECT_EQ(Time::time(), t);
  Time::set_timeScale(1.0f);
}

TEST_F(Frames, ScaleTweenEndsExactlyAndQuietlyWithItsObject) {
  GameObject* a = GameObject::Create("A");
  Tween grow = Tweens::Scale(a->transform(), {2, 3, 4}, 0.25f);
  // 20 frames are about 0.33 s, past the 0.25 s of the tween, so the scale must equal the target
  // exactly and not merely come near it.
  Step(20);
  EXPECT_EQ(a->transform()->localScale(), (Vector3{2, 3, 4}));
  EXPECT_FALSE(grow.IsPlaying());
  GameObject* b = GameObject::Create("B");
  Tween shrink = Tweens::Scale(b->transform(), {0, 0, 0}, 1.0f);
  // Ten frames in all are about 0.17 s of a one-second tween, so it can have stopped only because
  // its object went away.
  Step(5);
  GameObject::Destroy(b);
  Step(5);
  EXPECT_FALSE(shrink.IsPlaying());
  EXPECT_FALSE(Tweens::Scale(nullptr, {1, 1, 1}, 1.0f).IsPlaying());
  EXPECT_TRUE(capture->Contains(LogLevel::Error, "Tweens::Scale: the transform is null"));
}

}  // namespace
