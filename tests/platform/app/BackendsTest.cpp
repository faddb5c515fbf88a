// The frame loop drives the backends in their phases: the window's events with input, the
// renderer and the audio device after the late hooks, and the main-thread queue at the end
// of the frame, before the destroy queue.
#include <thread>
#include <vector>

#include "platform/audio/NullAudioDevice.h"
#include "platform/object/World.h"
#include "platform/render/NullRenderer.h"
#include "platform/thread/MainThreadQueue.h"
#include "platform/time/Time.h"
#include "platform/window/NullWindow.h"
#include "support/EngineFixture.h"

using namespace Engine;
using namespace EngineTest;

namespace {

// What each hook saw of the backends, one entry per frame.
class BackendProbe : public Behaviour {
 public:
  // Both pointers must be set before the first Step, since the hooks use them without a null
  // check.
  NullWindow* window = nullptr;
  NullRenderer* renderer = nullptr;
  std::vector<std::int64_t> pollsLate, framesAtUpdate, framesAtLate;
  // Optional: when null the hooks record only the counters. Otherwise it points at a vector owned
  // by the test, which the queue's jobs also write to, so hooks and jobs share one sequence.
  std::vector<std::string>* order = nullptr;
  void Update() override {
    framesAtUpdate.push_back(renderer->frames());
    if (order) order->push_back("update");
  }
  void LateUpdate() override {
    pollsLate.push_back(window->polls());
    framesAtLate.push_back(renderer->frames());
    if (order) order->push_back("late");
  }
};

using Backends = EngineFixture;

TEST_F(Backends, AreTheNullOnesAndRunInTheirPhases) {
  auto* window = dynamic_cast<NullWindow*>(&runtime->window());
  auto* renderer = dynamic_cast<NullRenderer*>(&runtime->renderer());
  ASSERT_NE(window, nullptr);
  ASSERT_NE(renderer, nullptr);
  ASSERT_NE(dynamic_cast<NullAudioDevice*>(&runtime->audio()), nullptr);
  auto* probe = GameObject::Create("Probe")->AddComponent<BackendProbe>();
  probe->window = window;
  probe->renderer = renderer;
  Step(3);
  // Polled before the frame's hooks, rendered after them: frame n sees n polls and n - 1 frames.
  EXPECT_EQ(probe->pollsLate, (std::vector<std::int64_t>{1, 2, 3}));
  EXPECT_EQ(probe->framesAtUpdate, (std::vector<std::int64_t>{0, 1, 2}));
  EXPECT_EQ(probe->framesAtLate, (std::vector<std::int64_t>{0, 1, 2}));
  EXPECT_EQ(renderer->frames(), 3);
  EXPECT_EQ(renderer->width(), window->width());
  EXPECT_EQ(renderer->height(), window->height());
  EXPECT_FALSE(capture->Contains(LogLevel::Error, "Renderer:"));
}

// At 60 frames a second and 48000 samples a second, a frame is worth 800 samples: 60 frames give
// 48000, and the 30 frames at time scale 0 must still add 24000.
TEST_F(Backends, AudioKeepsWallTimeWhateverTheTimeScale) {
  const auto start = runtime->audio().framesPlayed();
  Step(60);
  EXPECT_EQ(runtime->audio().framesPlayed() - start, 48000u);
  Time::set_timeScale(0.0f);
  Step(30);
  Time::set_timeScale(1.0f);
  EXPECT_EQ(runtime->audio().framesPlayed() - start, 72000u);
}

TEST_F(Backends, WorkerResultsRunOnTheMainThreadAtTheEndOfTheFrameInPostOrder) {
  std::vector<std::string> order;
  auto* probe = GameObject::Create("Probe")->AddComponent<BackendProbe>();
  probe->window = dynamic_cast<NullWindow*>(&runtime->window());
  probe->renderer = dynamic_cast<NullRenderer*>(&runtime->renderer());
  probe->order = &order;
  // Runs the probe through one frame and then clears the record, so the order checked below starts
  // with the frame that drains the queue.
  Step();
  order.clear();

  const auto main = std::this_thread::get_id();
  MainThreadQueue& queue = runtime->mainThread();
  GameObject* doomed = GameObject::Create("Doomed");
  Ref<GameObject> doomedRef(doomed);
  std::vector<int> ran;
  std::vector<std::int64_t> frames;
  bool offMain = false;
  // Writes to plain vectors without a lock, which holds only because jobs run on the main thread
  // during the drain. The workers post the job but never call it themselves.
  auto record = [&](int id) {
    offMain = offMain || std::this_thread::get_id() != main;
    ran.push_back(id);
    frames.push_back(Time::frameCount());
    order.push_back("queue");
  };
  std::vector<std::thread> workers;
  for (int t = 0; t < 3; ++t)
    workers.emplace_back([&, t] {
      // The id is captured by value because i moves on before the job runs. It encodes its origin:
      // 2042 is worker 2's post number 42, counted from 0.
      for (int i = 0; i < 100; ++i) queue.Post([&, id = t * 1000 + i] { record(id); });
    });
  // Joining first ensures that the job posted next stands behind all 300 worker jobs.
  for (auto& w : workers) w.join();
  // Posted last: destroys an object and posts again from inside the drain.
  queue.Post([&] {
    GameObject::Destroy(doomedRef.get());
    queue.Post([&] { record(-1); });
  });
  EXPECT_TRUE(ran.empty()) << "nothing runs before the frame's drain";

  // Taken before the Step, so this is the number of the frame whose drain should run the jobs.
  const std::int64_t frame = Time::frameCount() + 1;
  Step();
  ASSERT_EQ(ran.size(), 300u);
  EXPECT_FALSE(offMain);
  // Only the order within one worker is fixed; how the three interleave depends on scheduling. The
  // check must come before the next Step, because -1 / 1000 is 0 in C++ and the extra job would
  // pass for one of worker 0's.
  for (int t = 0; t < 3; ++t) {
    int expected = t * 1000;
    for (int id : ran) {
      if (id / 1000 == t) {
        EXPECT_EQ(id, expected++);
      }
    }
  }
  for (auto f : frames) EXPECT_EQ(f, frame);
  EXPECT_EQ(order.front(), "update");
  EXPECT_EQ(order[1], "late");
  EXPECT_EQ(order.back(), "queue");
  EXPECT_FALSE(doomedRef) << "destroyed by this frame's destroy queue, after the drain";

  Step();
  // The job posted from inside the drain makes the count 301 only now. Had the drain gone on until
  // the queue was empty, a job that posts itself again could hold up the frame for ever.
  ASSERT_EQ(ran.size(), 301u);
  EXPECT_EQ(ran.back(), -1);
  EXPECT_EQ(frames.back(), frame + 1) << "posted during the drain: runs in the next frame";
}

}  // namespace
