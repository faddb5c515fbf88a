/*
 * Checks a scheduler that calls handlers every n frames and spreads the handlers of one interval
 * over several buckets, so that they need not all run in the same frame. Registering and
 * unregistering are requests that take effect in the next frame, which is why the tests step once
 * before looking at the structure. There is one instance per interval, holding the buckets, and a
 * tracker that maps each handler to its instance and bucket. Recorder notes the frames of its
 * calls relative to a shared frame zero, so the expected lists can start from 0.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/scheduling/BatchedUpdate.h"
#include "core/scheduling/BatchedUpdateThread.h"
#include "support/CoreFixture.h"
#include "platform/object/GameObject.h"
#include "platform/scene/SceneManager.h"

using namespace com::brenhal::core;

namespace {

using Frames = std::vector<std::int64_t>;

// Records the frames it is called in, relative to a frame zero the test sets.
struct Recorder : IBatchedUpdateHandler {
  explicit Recorder(const std::int64_t* zero) : zero_(zero) {}
  void OnBatchedUpdate() override {
    calls.push_back(Engine::Time::frameCount() - *zero_);
    // Runs after the call is recorded, so a handler that withdraws itself here still shows this
    // last call.
    if (onCall) onCall();
  }
  Frames calls;
  std::function<void()> onCall;
  // A pointer rather than a copy, because the test sets frame zero only after the recorders are
  // made. Moving it also shifts what earlier recorders note from then on.
  const std::int64_t* zero_;
};

class BatchedUpdateTest : public CoreTest::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    Boot();
    scheduler = BatchedUpdate::Instance.get();
    ASSERT_NE(scheduler, nullptr);
  }
  // Makes n recorders and registers them now with the interval; frame zero is the next
  // frame, the one that applies the registrations.
  std::vector<std::unique_ptr<Recorder>> Register(int n, int interval) {
    std::vector<std::unique_ptr<Recorder>> out;
    for (int i = 0; i < n; ++i) {
      out.push_back(std::make_unique<Recorder>(&zero));
      scheduler->RegisterToBatchedUpdate(out.back().get(), interval);
    }
    zero = Frame() + 1;
    return out;
  }
  // Looks up the handler's position in the tracker and then the entry there. A handler that is not
  // tracked gives a failed check and the indices -1, -1 instead of a null access; the fallback is
  // static because a reference to it is returned.
  const BatchedUpdate::UpdateInfo& Where(const IBatchedUpdateHandler* h) {
    const auto* info = scheduler->GetUpdateInfoInBatchedUpdateTracker(scheduler->HasTheKeyInBatchUpdateTracker(h));
    EXPECT_NE(info, nullptr);
    static const BatchedUpdate::UpdateInfo none{-1, -1};
    return info ? *info : none;
  }

  BatchedUpdate* scheduler = nullptr;
  std::int64_t zero = 0;
};

TEST_F(BatchedUpdateTest, StartUpHooksMakePersistentSingletons) {
  Engine::GameObject* go = Engine::GameObject::Find("BatchUpdate");
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->GetComponent<BatchedUpdate>(), scheduler);
  EXPECT_NE(Engine::GameObject::Find("CentralDelay"), nullptr);
  // Asking for the singleton again must neither replace the existing one nor, after the scene
  // load, leave a second.
  BatchedUpdate::CreateSingletonReference();
  ASSERT_TRUE(Engine::SceneManager::LoadScene("B"));
  EXPECT_EQ(BatchedUpdate::Instance.get(), scheduler);
  EXPECT_EQ(Engine::GameObject::Find("BatchUpdate"), go);
}

TEST_F(BatchedUpdateTest, IntervalsBelowTwoRunEveryFrameFromTheNextFrame) {
  for (int interval : {0, 1, -5}) {
    auto h = Register(1, interval);
    EXPECT_FALSE(scheduler->IsUpdateThreadRunning(h[0].get()));  // pending
    Step(4);
    EXPECT_EQ(h[0]->calls, (Frames{0, 1, 2, 3})) << interval;
    EXPECT_TRUE(scheduler->IsUpdateThreadRunning(h[0].get()));
  }
}

// The four handlers go to buckets 0, 1, 2 and 0. Buckets 0 and 1 both first run in frame 0 and
// bucket 2 in frame 1; after that each runs every 3 frames, so bucket 2 gives 1, 4, 7.
TEST_F(BatchedUpdateTest, HandlersOfOneIntervalAreSpreadOverItsFrames) {
  auto h = Register(4, 3);
  Step(8);
  EXPECT_EQ(h[0]->calls, (Frames{0, 3, 6}));
  EXPECT_EQ(h[1]->calls, (Frames{0, 3, 6}));
  EXPECT_EQ(h[2]->calls, (Frames{1, 4, 7}));
  EXPECT_EQ(h[3]->calls, (Frames{0, 3, 6}));  // dealt to bucket 0 again
  EXPECT_EQ(Where(h[3].get()).bucketIndex, 0);
  EXPECT_EQ(scheduler->BatchUpdateInstances().at(0).NumberOfActiveBucket(), 3);
}

TEST_F(BatchedUpdateTest, DuplicateAndEarlyRequestsAreIgnored) {
  auto h = Register(1, 1);
  scheduler->RegisterToBatchedUpdate(h[0].get(), 1);
  scheduler->UnregisterFromBatchedUpdate(h[0].get());  // still pending: ignored
  Step(2);
  EXPECT_EQ(h[0]->calls, (Frames{0, 1}));
  // If this were accepted, interval 5 would get an instance of its own and the count below would
  // be 2.
  scheduler->RegisterToBatchedUpdate(h[0].get(), 5);  // already registered: ignored
  Step(1);
  EXPECT_EQ(h[0]->calls, (Frames{0, 1, 2}));
  EXPECT_EQ(scheduler->NumberOfInstances(), 1);
}

// Four handlers with interval 4 fill one bucket each. Removing bucket 2 moves h[3] from index 3 to
// 2, and removing bucket 1 moves it on to 1. The tracker must follow each shift, or a later
// unregister would look in the wrong bucket.
TEST_F(BatchedUpdateTest, RemovingABucketShiftsTheOnesAfterIt) {
  auto h = Register(4, 4);
  Step(1);
  scheduler->UnregisterFromBatchedUpdate(h[2].get());
  Step(1);
  EXPECT_FALSE(scheduler->IsUpdateThreadRunning(h[2].get()));
  EXPECT_EQ(Where(h[0].get()).bucketIndex, 0);
  EXPECT_EQ(Where(h[1].get()).bucketIndex, 1);
  EXPECT_EQ(Where(h[3].get()).bucketIndex, 2);
  EXPECT_EQ(scheduler->BatchUpdateInstances().at(0).NumberOfActiveBucket(), 3);

  scheduler->UnregisterFromBatchedUpdate(h[1].get());
  Step(1);
  EXPECT_FALSE(scheduler->IsUpdateThreadRunning(h[1].get()));
  EXPECT_EQ(Where(h[3].get()).bucketIndex, 1);
  // The moved handler keeps its own cadence: bucket 3 ran in frame 2, then every 4 frames.
  h[3]->calls.clear();
  // Frames 0 to 2 have passed, so these are frames 3 to 10, and the cadence of 2, 6, 10 continues
  // through the shifts.
  Step(8);
  EXPECT_EQ(h[3]->calls, (Frames{6, 10}));
}

// Intervals 2, 3 and 5 take instances 0, 1 and 2. When interval 2 empties, the other two move down
// to 0 and 1 and their tracked indices must follow.
TEST_F(BatchedUpdateTest, LastHandlerOfAnIntervalTakesItsInstanceAlong) {
  auto a = Register(1, 2);
  auto b = Register(1, 3);
  auto c = Register(1, 5);
  Step(1);
  ASSERT_EQ(scheduler->NumberOfInstances(), 3);
  scheduler->UnregisterFromBatchedUpdate(a[0].get());
  Step(1);
  EXPECT_EQ(scheduler->NumberOfInstances(), 2);
  EXPECT_EQ(scheduler->HasThisInstance(2), -1);
  EXPECT_EQ(Where(b[0].get()).instanceIndex, 0);
  EXPECT_EQ(Where(c[0].get()).instanceIndex, 1);
  scheduler->UnregisterFromBatchedUpdate(c[0].get());
  Step(1);
  EXPECT_FALSE(scheduler->IsUpdateThreadRunning(c[0].get()));
  EXPECT_EQ(scheduler->NumberOfInstances(), 1);
}

// The withdrawal happens while the handlers are being called, yet h[2] must still get its turn in
// frame 0 and in every frame after it.
TEST_F(BatchedUpdateTest, HandlerMayUnregisterItselfDuringItsCall) {
  auto h = Register(3, 1);
  h[1]->onCall = [&] { scheduler->UnregisterFromBatchedUpdate(h[1].get()); };
  Step(3);
  EXPECT_EQ(h[0]->calls, (Frames{0, 1, 2}));
  EXPECT_EQ(h[1]->calls, (Frames{0}));
  EXPECT_EQ(h[2]->calls, (Frames{0, 1, 2}));
}

TEST_F(BatchedUpdateTest, SceneChangeForgetsRegisteredHandlersButNotPendingOnes) {
  auto registered = Register(2, 2);
  Step(2);
  auto pending = Register(1, 1);
  ASSERT_TRUE(Engine::SceneManager::LoadScene("B"));
  // The registered handlers are forgotten as soon as the load returns; the pending request waits
  // outside the instances and survives.
  EXPECT_EQ(scheduler->NumberOfInstances(), 0);
  Step(4);
  EXPECT_EQ(registered[0]->calls, (Frames{0}));  // only before the change
  EXPECT_EQ(pending[0]->calls, (Frames{0, 1, 2, 3}));
  EXPECT_FALSE(scheduler->IsUpdateThreadRunning(registered[0].get()));

  scheduler->RegisterToBatchedUpdate(registered[0].get(), 2);
  registered[0]->calls.clear();
  // Set by hand because this registration does not go through Register, which would make new
  // recorders.
  zero = Frame() + 1;
  Step(3);
  EXPECT_EQ(registered[0]->calls, (Frames{0, 2}));
}

TEST_F(BatchedUpdateTest, DealingPastTheRemainingBucketsAddsOneAtTheEnd) {
  auto h = Register(3, 4);  // buckets 0, 1, 2; the next handler is dealt position 3
  Step(1);
  scheduler->UnregisterFromBatchedUpdate(h[1].get());
  scheduler->UnregisterFromBatchedUpdate(h[2].get());
  Step(1);
  ASSERT_EQ(scheduler->BatchUpdateInstances().at(0).NumberOfActiveBucket(), 1);
  auto late = Register(1, 4);
  Step(7);
  // Only bucket 0 is left, so the handler dealt position 3 lands in a new bucket at index 1, while
  // its timing is still that of position 3: frame 2, then every 4 frames.
  EXPECT_EQ(Where(late[0].get()).bucketIndex, 1);
  EXPECT_EQ(late[0]->calls, (Frames{2, 6}));  // the countdown of position 3
}

TEST_F(BatchedUpdateTest, DestroyedHandlersAreNeverCalled) {
  auto h = Register(3, 1);
  auto pending = std::make_unique<Recorder>(&zero);
  Step(1);
  scheduler->RegisterToBatchedUpdate(pending.get(), 1);
  pending.reset();          // destroyed while pending
  h[2].reset();             // destroyed while registered
  // h[1] has run once by now and is destroyed while its bucket is being worked through. In later
  // frames the pointer is already empty and reset does nothing.
  h[0]->onCall = [&] { h[1].reset(); };  // destroyed by a neighbour in the same bucket
  Step(3);
  EXPECT_EQ(h[0]->calls, (Frames{0, 1, 2, 3}));
  // Only h[0] may remain tracked; the entries of the destroyed handlers are dropped along with
  // their calls.
  EXPECT_EQ(scheduler->BatchUpdateHandlerTracker().size(), 1u);
  h[0].reset();
  Step(1);
  EXPECT_EQ(scheduler->NumberOfInstances(), 0);
}

TEST_F(BatchedUpdateTest, BatchedUpdateThreadRunsItsCallbackUntilStopped) {
  int calls = 0;
  BatchedUpdateThread thread([&] { ++calls; });
  thread.StartUpdate(2);
  EXPECT_TRUE(thread.IsUpdateThreadRunning());
  Step(6);
  // Interval 2 over six frames gives calls in frames 0, 2 and 4.
  EXPECT_EQ(calls, 3);
  thread.StopUpdate();
  Step(6);
  EXPECT_EQ(calls, 3);
  EXPECT_FALSE(scheduler->IsUpdateThreadRunning(&thread));

  // Stopped in the frame it was started: the pending registration is applied, but the
  // callback never runs and the thread withdraws at its first turn.
  thread.StartUpdate(1);
  thread.StopUpdate();
  Step(3);
  EXPECT_EQ(calls, 3);
  EXPECT_FALSE(scheduler->IsUpdateThreadRunning(&thread));
}

TEST_F(BatchedUpdateTest, ThreadWithoutSchedulerStaysStopped) {
  // Removes the scheduler along with the other objects, so StartUpdate finds none to register with
  // and has to report this and stay stopped.
  runtime->world().Clear();
  BatchedUpdateThread thread([] {});
  thread.StartUpdate(1);
  EXPECT_FALSE(thread.IsUpdateThreadRunning());
  EXPECT_TRUE(capture->Contains(Engine::LogLevel::Error, "there is no BatchedUpdate"));
}

}  // namespace
