// Broken preconditions of the object model and the frame's walks stop with the
// assertion's message: an object made with no live context or off the main thread, and a
// list edited (a walk run again) from inside its own walk.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/object/GameObject.h"
#include "platform/object/World.h"
#include "platform/time/Time.h"
#include "support/ContextFixture.h"

using namespace Engine;

namespace {

struct Bare : Object {};

// Runs each callback once, from the hook it is named after, the first time that hook runs.
class Reentrant : public Behaviour {
 public:
  std::function<void()> inUpdate, inDestroy;
  void Update() override { Once(inUpdate); }
  void OnDestroy() override { Once(inDestroy); }
  // Calls `inside` from its first resumption by the walk.
  Routine Later(std::function<void()> inside) {
    co_await NextFrame{};
    Once(inside);
  }

 private:
  static void Once(std::function<void()>& f) {
    if (!f) return;
    auto call = std::move(f);
    f = nullptr;
    call();
  }
};

// A context with one behaviour that has started and is in the update list.
Reentrant* Started() {
  auto* r = GameObject::Create("r")->AddComponent<Reentrant>();
  World::Current()->RunStarts();
  return r;
}

TEST(PreconditionTest, TheSameWalksRunNormallyWhenNotNested) {
  Testing::TestContext engine;
  Reentrant* r = Started();
  int updates = 0;
  r->inUpdate = [&] { ++updates; };
  World::Current()->RunPhase(FramePhase::Update);
  World::Current()->RunPhase(FramePhase::Update);
  EXPECT_EQ(updates, 1);
  r->inDestroy = [&] { ++updates; };
  GameObject::Destroy(r->gameObject());
  World::Current()->FlushDestroyQueue();
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(World::Current()->pendingDestroyCount(), 0u);
}

#if defined(COMBOFORGE_ASSERTIONS) && COMBOFORGE_ASSERTIONS

struct Case {
  const char* what;
  std::function<void()> run;
  const char* message;
};

TEST(PreconditionDeathTest, BrokenPreconditionsStopWithTheirMessage) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const Case cases[] = {
      {"an object with no context", [] { Bare b; }, "an engine object is created with no live engine context"},
      {"a game object with no context", [] { GameObject::Create("lost"); },
       "a game object is created with no live engine context"},
      {"an object off the main thread",
       [] {
         Testing::TestContext engine;
         std::thread([] { Bare b; }).join();
       },
       "off its main thread"},
      {"an object destroyed under another context",
       [] {
         Testing::TestContext own;
         auto b = std::make_unique<Bare>();
         Testing::TestContext other;
         b.reset();
       },
       "destroyed while another context than its own is current"},
      {"the update walk run from inside an update",
       [] {
         Testing::TestContext engine;
         Reentrant* r = Started();
         r->inUpdate = [] { World::Current()->RunPhase(FramePhase::Update); };
         World::Current()->RunPhase(FramePhase::Update);
       },
       "an update list is walked from inside its own walk"},
      {"the routine walk run from inside a routine",
       [] {
         Testing::TestContext engine;
         Reentrant* r = Started();
         r->StartRoutine(r->Later([] { World::Current()->routines().ResumeFrame(); }));
         Time::BeginFrame(0.1f);
         World::Current()->routines().ResumeFrame();
       },
       "routines are resumed from inside a routine walk"},
      {"the destroy queue flushed from inside its flush",
       [] {
         Testing::TestContext engine;
         Reentrant* r = Started();
         r->inDestroy = [] { World::Current()->FlushDestroyQueue(); };
         GameObject::Destroy(r->gameObject());
         World::Current()->FlushDestroyQueue();
       },
       "the destroy queue is flushed from inside its own flush"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_DEATH(c.run(), c.message);
  }
}
#endif

}  // namespace
