// Routines: the first step runs inside StartRoutine, waits resume at their phase, and a
// routine dies with its owner's deactivation or destruction.
#include "support/EngineFixture.h"
#include "platform/object/World.h"
#include "platform/time/Time.h"

using namespace Engine;
using namespace EngineTest;

namespace {

class Runner : public Behaviour {
 public:
  std::vector<std::string> log;
  void Note(const std::string& s) { log.push_back(s + "@" + std::to_string(Time::frameCount())); }

  Routine Frames() {
    Note("begin");
    co_await NextFrame{};
    Note("next");
    co_await NextFrame{};
    Note("end");
  }
  Routine Wait(float seconds) {
    co_await Seconds{seconds};
    Note("waited");
  }
  Routine WaitReal(float seconds) {
    co_await RealSeconds{seconds};
    Note("real");
  }
  Routine Child() {
    Note("child");
    co_await NextFrame{};
    Note("child-done");
  }
  Routine Parent() {
    Note("parent");
    co_await Child();
    Note("parent-done");
  }
  Routine WaitFlag(bool* flag) {
    co_await Until{[flag] { return *flag; }};
    Note("flag");
  }
  Routine EndFrame() {
    co_await EndOfFrame{};
    Note("eof");
  }
  Routine Forever() {
    for (;;) {
      Note("tick");
      co_await NextFrame{};
    }
  }
  Routine Spawns() {
    co_await NextFrame{};
    Note("spawning");
    StartRoutine(Frames());  // started from inside a walk
    co_await NextFrame{};
    Note("spawner-done");
  }
  RoutineHandle self;
  Routine StopsItself() {
    co_await NextFrame{};
    Note("a");
    self.Stop();
    co_await NextFrame{};
    Note("never");
  }
};

class Routines : public EngineFixture {
 protected:
  Runner* r = nullptr;
  void SetUp() override {
    EngineFixture::SetUp();
    r = GameObject::Create("R")->AddComponent<Runner>();
  }
};

TEST_F(Routines, FirstStepRunsAtOnceThenOncePerFrame) {
  r->StartRoutine(r->Frames());
  EXPECT_EQ(r->log, (std::vector<std::string>{"begin@0"}));
  Step(3);
  EXPECT_EQ(r->log, (std::vector<std::string>{"begin@0", "next@1", "end@2"}));
  EXPECT_EQ(runtime->world().routines().Count(), 0u);
}

TEST_F(Routines, SecondsFollowScaledTimeAndRealSecondsDoNot) {
  Time::set_timeScale(0.5f);
  r->StartRoutine(r->Wait(0.1f));     // needs 0.2 s of real time at half speed
  r->StartRoutine(r->WaitReal(0.1f));
  Step(6);  // 0.1 s of real time at 60 fps
  EXPECT_EQ(r->log, (std::vector<std::string>{"real@6"}));
  Step(6);
  EXPECT_EQ(r->log.back(), "waited@12");
  Time::set_timeScale(-3.0f);  // what the engine uses is clamped to 0
  r->StartRoutine(r->Wait(0.01f));
  Step(10);
  EXPECT_EQ(r->log.size(), 2u);
  Time::set_timeScale(1.0f);
}

TEST_F(Routines, ZeroSecondsResumesOnTheNextFrame) {
  r->StartRoutine(r->Wait(0.0f));
  EXPECT_TRUE(r->log.empty());
  Step();
  EXPECT_EQ(r->log, (std::vector<std::string>{"waited@1"}));
}

TEST_F(Routines, NestedRoutineRunsToItsEndThenTheParentContinues) {
  r->StartRoutine(r->Parent());
  EXPECT_EQ(r->log, (std::vector<std::string>{"parent@0", "child@0"}));
  Step();
  EXPECT_EQ(r->log, (std::vector<std::string>{"parent@0", "child@0", "child-done@1", "parent-done@1"}));
}

TEST_F(Routines, UntilAndEndOfFrame) {
  bool flag = false;
  r->StartRoutine(r->WaitFlag(&flag));
  Step(2);
  flag = true;
  Step();
  r->StartRoutine(r->EndFrame());
  Step();
  EXPECT_EQ(r->log, (std::vector<std::string>{"flag@3", "eof@4"}));
}

TEST_F(Routines, DeactivationAndDestructionEndRoutinesButDisablingTheComponentDoesNot) {
  r->StartRoutine(r->Forever());
  Step();
  r->set_enabled(false);
  Step();
  EXPECT_EQ(r->log.size(), 3u);
  r->set_enabled(true);
  r->gameObject()->SetActive(false);
  r->gameObject()->SetActive(true);
  Step(2);
  EXPECT_EQ(r->log.size(), 3u);
  r->StartRoutine(r->Forever());
  GameObject::Destroy(r->gameObject());
  Step(2);
  EXPECT_EQ(runtime->world().routines().Count(), 0u);
}

TEST_F(Routines, HandlesStopOneRoutineAndAStopFromInsideIsSafe) {
  RoutineHandle h = r->StartRoutine(r->Forever());
  EXPECT_TRUE(h.IsRunning());
  Step();
  h.Stop();
  EXPECT_FALSE(h.IsRunning());
  h.Stop();  // again: harmless
  Step();
  EXPECT_EQ(r->log.size(), 2u);
  r->log.clear();
  r->self = r->StartRoutine(r->StopsItself());
  Step(2);
  EXPECT_EQ(r->log, (std::vector<std::string>{"a@3"}));
  EXPECT_EQ(runtime->world().routines().Count(), 0u);
}

TEST_F(Routines, ARoutineStartedDuringTheWalkRunsAtOnceThenFromTheNextFrame) {
  r->StartRoutine(r->Spawns());
  Step(3);
  EXPECT_EQ(r->log, (std::vector<std::string>{"spawning@1", "begin@1", "spawner-done@2", "next@2", "end@3"}));
  EXPECT_EQ(runtime->world().routines().Count(), 0u);
}

TEST_F(Routines, NotStartedOnAnInactiveObject) {
  r->gameObject()->SetActive(false);
  RoutineHandle h = r->StartRoutine(r->Frames());
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(r->log.empty());
}

}  // namespace
