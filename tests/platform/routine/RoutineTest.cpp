// Routines: the first step runs inside StartRoutine, waits resume at their phase, and a
// routine dies with its owner's deactivation or destruction.
#include "support/EngineFixture.h"
#include "platform/object/World.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <functional>
#include <utility>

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
  // Generic waits for the tables below: one wait, then a note.
  Routine AfterSeconds(std::string tag, float s) {
    co_await Seconds{s};
    Note(tag);
  }
  Routine AfterReal(std::string tag, float s) {
    co_await RealSeconds{s};
    Note(tag);
  }
  Routine AfterTimer(std::string tag, double ms) {
    co_await Milliseconds{ms};
    Note(tag);
  }
  Routine AfterFrames(std::string tag, int frames) {
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    Note(tag);
  }
  Routine AfterFrame(std::string tag, std::int64_t frame) {
    co_await Until{[frame] { return Time::frameCount() >= frame; }};
    Note(tag);
  }
  Routine AfterEndOfFrame(std::string tag) {
    co_await EndOfFrame{};
    Note(tag);
  }
  // A time wait first, then a tick per frame: it rejoins the per-frame walk late.
  Routine ThenTicks(std::string tag, float s, int ticks) {
    co_await Seconds{s};
    for (int i = 0; i < ticks; ++i) {
      Note(tag);
      co_await NextFrame{};
    }
  }
  Routine EndOfFrameThenTicks(std::string tag, int ticks) {
    co_await EndOfFrame{};
    for (int i = 0; i < ticks; ++i) {
      co_await NextFrame{};
      Note(tag);
    }
  }
  Routine Ticks(std::string tag, int ticks) {
    for (int i = 0; i < ticks; ++i) {
      co_await NextFrame{};
      Note(tag);
    }
  }
  // Runs once, from the next Update: starts routines inside a frame.
  std::function<void()> onUpdate;
  void Update() override {
    if (onUpdate) std::exchange(onUpdate, nullptr)();
  }

  std::vector<RoutineHandle> victims;
  Routine StopsOthers(float s) {
    co_await Seconds{s};
    Note("stopper");
    for (const RoutineHandle& h : victims) h.Stop();
  }

  // Destroys its own object while it runs, then waits as if nothing happened.
  Routine DestroysItsOwner() {
    co_await NextFrame{};
    Note("destroying");
    GameObject::DestroyImmediate(gameObject());
    co_await Seconds{0.01f};
    log.push_back("never");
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

// Frames last 1/60 s; the waits below end between two frames, never on one.

TEST_F(Routines, RoutinesDueInOneFrameResumeInStartOrderWhateverTheyWaitOn) {
  r->StartRoutine(r->AfterSeconds("a", 0.04f));  // due in frame 3
  r->StartRoutine(r->AfterFrames("b", 3));
  r->StartRoutine(r->AfterReal("c", 0.04f));
  r->StartRoutine(r->AfterFrame("d", 3));
  r->StartRoutine(r->AfterSeconds("e", 0.04f));
  r->StartRoutine(r->AfterSeconds("f", 0.035f));  // due earlier than a, started later
  Step(3);
  EXPECT_EQ(r->log, (std::vector<std::string>{"a@3", "b@3", "c@3", "d@3", "e@3", "f@3"}));
}

TEST_F(Routines, ARoutineBackFromATimeOrEndOfFrameWaitKeepsItsPlaceInTheFrameWalk) {
  r->StartRoutine(r->ThenTicks("h", 0.01f, 3));  // back in the walk from frame 1
  r->StartRoutine(r->EndOfFrameThenTicks("j", 2));  // back in the walk from frame 2
  r->StartRoutine(r->Ticks("i", 3));
  Step(3);
  EXPECT_EQ(r->log, (std::vector<std::string>{"h@1", "i@1", "h@2", "j@2", "i@2", "h@3", "j@3", "i@3"}));
}

TEST_F(Routines, ZeroAndNegativeWaitsResumeAtTheirNextPointOfTheFrame) {
  // Started from Update in frame 1: time waits resume in the next frame's walk, timers at
  // the end of this frame (their point comes after Update).
  struct Case {
    const char* name;
    std::function<Routine(Runner&)> make;
    std::int64_t frame;
  };
  const Case cases[] = {
      {"seconds 0", [](Runner& x) { return x.AfterSeconds("s", 0.0f); }, 2},
      {"seconds -1", [](Runner& x) { return x.AfterSeconds("s", -1.0f); }, 2},
      {"real 0", [](Runner& x) { return x.AfterReal("s", 0.0f); }, 2},
      {"real -1", [](Runner& x) { return x.AfterReal("s", -1.0f); }, 2},
      {"timer 0", [](Runner& x) { return x.AfterTimer("s", 0.0); }, 1},
      {"timer -5", [](Runner& x) { return x.AfterTimer("s", -5.0); }, 1},
      {"end of frame", [](Runner& x) { return x.AfterEndOfFrame("s"); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Runner* x = GameObject::Create(c.name)->AddComponent<Runner>();
    const std::int64_t base = Time::frameCount();
    x->onUpdate = [x, &c] { x->StartRoutine(c.make(*x)); };
    Step(3);
    EXPECT_EQ(x->log, (std::vector<std::string>{"s@" + std::to_string(base + c.frame)}));
  }
}

TEST_F(Routines, AtTimeScaleZeroScaledWaitsHoldAndOthersGoOn) {
  Time::set_timeScale(0.0f);
  r->StartRoutine(r->AfterSeconds("scaled", 0.06f));
  r->StartRoutine(r->AfterSeconds("zero", 0.0f));  // due at once: only the frame rule holds it
  r->StartRoutine(r->AfterReal("real", 0.06f));
  r->StartRoutine(r->AfterTimer("timer", 60.0));
  Step(60);
  EXPECT_EQ(r->log, (std::vector<std::string>{"zero@1", "real@4", "timer@4"}));
  Time::set_timeScale(2.0f);  // 0.06 s of game time in 1.8 frames
  Step(2);
  EXPECT_EQ(r->log.back(), "scaled@62");
  Time::set_timeScale(1.0f);
}

TEST_F(Routines, StoppedWaitingRoutinesNeverResumeAndTheOthersKeepTheirTimes) {
  // Over a hundred waits in each queue, three in four stopped while waiting (enough for each
  // queue to drop its stopped routines at once): the queues stay in order.
  std::vector<std::pair<RoutineHandle, std::string>> started;
  std::vector<std::string> expected;
  for (int i = 0; i < 400; ++i) {
    const int frame = 1 + (i * 37) % 20;  // due in frame `frame`, in a scrambled order
    const float seconds = (static_cast<float>(frame) - 0.5f) / 60.0f;
    const std::string tag = std::to_string(i);
    RoutineHandle h;
    switch (i % 3) {
      case 0: h = r->StartRoutine(r->AfterSeconds(tag, seconds)); break;
      case 1: h = r->StartRoutine(r->AfterReal(tag, seconds)); break;
      default: h = r->StartRoutine(r->AfterTimer(tag, seconds * 1000.0)); break;
    }
    started.emplace_back(h, tag + "@" + std::to_string(frame));
  }
  Step(2);
  for (std::size_t i = 0; i < started.size(); ++i) {
    if (i % 4 != 0 && started[i].first.IsRunning()) started[i].first.Stop();
    else expected.push_back(started[i].second);
  }
  Step(20);
  std::vector<std::string> got = r->log;
  // Within a frame the order is the start order; across frames, the due frame.
  auto frameOf = [](const std::string& s) { return std::stoi(s.substr(s.find('@') + 1)); };
  std::stable_sort(expected.begin(), expected.end(),
                   [&](const std::string& a, const std::string& b) { return frameOf(a) < frameOf(b); });
  // Timers resume at the end of the frame, after that frame's scaled and real waits.
  std::vector<std::string> wanted;
  for (int f = 1; f <= 20; ++f) {
    for (const auto& s : expected)
      if (frameOf(s) == f && std::stoi(s) % 3 != 2) wanted.push_back(s);
    for (const auto& s : expected)
      if (frameOf(s) == f && std::stoi(s) % 3 == 2) wanted.push_back(s);
  }
  EXPECT_EQ(got, wanted);
  EXPECT_EQ(runtime->world().routines().Count(), 0u);
}

TEST_F(Routines, DestroyingTheOwnerStopsItsRoutinesWhereverTheyWaitAndLeavesOthersAlone) {
  Runner* other = GameObject::Create("Other")->AddComponent<Runner>();
  other->StartRoutine(other->Ticks("o", 4));
  bool never = false;
  std::vector<RoutineHandle> handles = {
      r->StartRoutine(r->AfterSeconds("s", 0.5f)), r->StartRoutine(r->AfterReal("r", 0.5f)),
      r->StartRoutine(r->AfterTimer("t", 500.0)),  r->StartRoutine(r->WaitFlag(&never)),
      r->StartRoutine(r->Forever()),               r->StartRoutine(r->AfterEndOfFrame("e")),
  };
  other->StartRoutine(other->AfterSeconds("os", 0.05f));
  r->log.clear();
  GameObject::Destroy(r->gameObject());
  // Stopped again through a handle in the same frame, before and after the destroy queue.
  handles[0].Stop();
  Step();
  for (const RoutineHandle& h : handles) {
    EXPECT_FALSE(h.IsRunning());
    h.Stop();
  }
  Step(60);
  EXPECT_EQ(other->log, (std::vector<std::string>{"o@1", "o@2", "o@3", "os@3", "o@4"}));
  EXPECT_EQ(runtime->world().routines().Count(), 0u);
}

TEST_F(Routines, ARoutineStoppedEarlierInTheSameWalkIsNotResumed) {
  r->StartRoutine(r->StopsOthers(0.01f));  // due in frame 1, first started
  r->victims = {r->StartRoutine(r->Ticks("frame", 3)), r->StartRoutine(r->AfterSeconds("due", 0.01f)),
                r->StartRoutine(r->AfterReal("real", 0.01f))};
  // A condition that stops its own routine while it is checked.
  bool flag = true;
  Runner* checker = GameObject::Create("Checker")->AddComponent<Runner>();
  RoutineHandle own = checker->StartRoutine([](Runner* x, RoutineHandle* h, bool* f) -> Routine {
    co_await Until{[h, f] {
      h->Stop();
      return *f;
    }};
    x->Note("never");
  }(checker, &checker->self, &flag));
  checker->self = own;
  Step(3);
  EXPECT_EQ(r->log, (std::vector<std::string>{"stopper@1"}));
  EXPECT_TRUE(checker->log.empty());
  EXPECT_EQ(runtime->world().routines().Count(), 0u);
}

TEST_F(Routines, ARoutineWhoseOwnerIsDestroyedWhileItRunsEndsAtItsNextWait) {
  Runner* doomed = GameObject::Create("Doomed")->AddComponent<Runner>();
  doomed->StartRoutine(doomed->Forever());  // a second routine of the same owner
  RoutineHandle h = doomed->StartRoutine(doomed->DestroysItsOwner());
  r->StartRoutine(r->Ticks("after", 3));  // started later: resumed in the same walk
  Step(3);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(r->log, (std::vector<std::string>{"after@1", "after@2", "after@3"}));
  EXPECT_EQ(runtime->world().routines().Count(), 0u);
}

}  // namespace
