// The tutorial's hand loop on a real scene: when it appears, which gesture it shows, where
// the hand goes and when, and how the level's end stops it.
#include <cmath>

#include "merge/game/TutorialFixture.h"

using namespace TutorialTest;
using Engine::Vector3;
using Game::Scripts::UICTutorialCanvas;

namespace {

constexpr double kFrame = 1.0 / 60.0;
// Timings are read from frame samples: one frame and a half either way.
constexpr double kSlack = 1.5 * kFrame;

bool Near(Vector3 a, Vector3 b, float eps = 0.01f) { return Vector3::Distance(a, b) <= eps; }

// One cycle of the hand as the samples show it (times in seconds of game time; -1: not seen).
struct Cycle {
  double grow = -1;    // first frame with the hand growing
  double full = -1;    // first frame at full size
  double depart = -1;  // first frame away from the source
  double arrive = -1;  // first frame on the destination
  double shrink = -1;  // first frame shrinking
  Vector3 from, to;
};

std::vector<Cycle> Cycles(const std::vector<Sample>& s) {
  std::vector<Cycle> out;
  for (std::size_t k = 1; k < s.size(); ++k) {
    if (!(s[k].scale > 0 && s[k - 1].scale == 0)) continue;
    Cycle c;
    c.grow = s[k].time;
    c.from = s[k].position;
    std::size_t m = k;
    for (; m < s.size() && c.shrink < 0; ++m) {
      if (c.full < 0 && s[m].scale >= 1) c.full = s[m].time;
      if (c.depart < 0 && !Near(s[m].position, c.from, 1e-3f)) c.depart = s[m].time;
      if (c.full >= 0 && s[m].scale < 1) {
        c.shrink = s[m].time;
        c.to = s[m].position;
      }
    }
    for (std::size_t a = k; a < s.size() && c.shrink >= 0; ++a)
      if (Near(s[a].position, c.to, 1e-3f)) {
        c.arrive = s[a].time;
        break;
      }
    out.push_back(c);
  }
  return out;
}

// Level 1, items A, B, A, slot 1 pressed and released: the merge hint from slot 0 to slot 2.
void StartMergeHint(TutorialFixture& f) {
  f.StartLevel(1);
  f.CreateBoard();
  f.Put({"A", "B", "A"});
  f.Press(1);
  f.Release(1);
}
// Records until the hand is on its way, away from slot 0 at full size.
bool RecordIntoTheGlide(TutorialFixture& f) {
  return f.RecordUntil(
      [](const Sample& s) { return s.scale == 1 && !Near(s.position, TutorialFixture::SlotPosition(0)); });
}

using Tutorial = TutorialFixture;

TEST_F(Tutorial, TheFirstLevelShowsTheCanvasWhenTheBoardIsCreatedAndLoopsFromThen) {
  StartLevel(1);
  EXPECT_FALSE(CanvasRoot()->activeSelf());
  EXPECT_FALSE(Canvas()->ShowTutorial());
  const double created = CreateBoard();
  EXPECT_TRUE(CanvasRoot()->activeInHierarchy());
  EXPECT_TRUE(Canvas()->ShowTutorial());
  EXPECT_EQ(Canvas()->SizeOfMergeBoard(), 3);
  EXPECT_EQ(Canvas()->CurrentTutorial(), UICTutorialCanvas::Tutorial::None);
  // Before the first press the loop shows the merge of an equal pair as soon as there is one:
  // the board was empty at creation, so it looks again 1 s later.
  Put({"A", "B", "A"});
  Record(2.5);
  const auto cycles = Cycles(samples);
  ASSERT_GE(cycles.size(), 1u);
  EXPECT_NEAR(cycles[0].grow - created, 1.0, 2 * kSlack);
  EXPECT_TRUE(Near(cycles[0].from, SlotPosition(0)));
  EXPECT_TRUE(Near(cycles[0].to, SlotPosition(2)));
}

TEST_F(Tutorial, AfterAReleaseTheHandGlidesFromTheFirstItemToItsTwinInCyclesOf1_9Seconds) {
  StartMergeHint(*this);
  EXPECT_EQ(Canvas()->CurrentTutorial(), UICTutorialCanvas::Tutorial::Merge);
  Record(6);
  const auto cycles = Cycles(samples);
  ASSERT_GE(cycles.size(), 2u);
  const Vector3 from = SlotPosition(0), to = SlotPosition(2);
  for (const Cycle& c : cycles) {
    if (c.shrink < 0) continue;  // cut off by the end of the recording
    EXPECT_TRUE(Near(c.from, from)) << c.grow;
    EXPECT_TRUE(Near(c.to, to)) << c.grow;
    EXPECT_NEAR(c.full - c.grow, 0.2 - kFrame, kSlack);   // grows in 0.2 s
    EXPECT_NEAR(c.depart - c.grow, 0.2, kSlack);          // then glides
    EXPECT_NEAR(c.arrive - c.depart, 0.5 - kFrame, kSlack);  // for 0.5 s
    EXPECT_NEAR(c.shrink - c.depart, 0.5, kSlack);        // then shrinks
  }
  for (std::size_t k = 1; k < cycles.size(); ++k) {
    EXPECT_NEAR(cycles[k].grow - cycles[k - 1].grow, 1.9, kSlack);
    if (cycles[k - 1].shrink >= 0) {
      EXPECT_NEAR(cycles[k].grow - cycles[k - 1].shrink, 1.2, kSlack);
    }
  }
  // During the glide the hand runs along the straight way, forward only, at full size.
  float lastX = from.x;
  int between = 0;
  for (const Sample& s : samples) {
    if (s.time < cycles[0].depart || s.time > cycles[0].arrive) continue;
    EXPECT_NEAR(s.position.y, from.y, 1e-3f);
    EXPECT_GE(s.position.x, lastX - 1e-3f);
    EXPECT_LE(s.position.x, to.x + 1e-3f);
    EXPECT_FLOAT_EQ(s.scale, 1.0f);
    if (s.position.x > from.x + 10 && s.position.x < to.x - 10) ++between;
    lastX = s.position.x;
  }
  EXPECT_GE(between, 20);  // about 0.5 s of frames on the way
  // Between two cycles the hand is invisible.
  for (const Sample& s : samples) {
    if (s.time > cycles[0].shrink + 0.2 + kSlack && s.time < cycles[1].grow - kSlack) {
      EXPECT_EQ(s.scale, 0.0f) << s.time;
    }
  }
}

TEST_F(Tutorial, WithoutAnEqualPairNothingShowsAndTheLoopLooksAgainEverySecond) {
  for (bool released : {false, true}) {
    SCOPED_TRACE(released ? "after a release" : "before the first press");
    samples.clear();
    StartLevel(1);
    const double created = CreateBoard();
    Put({"A", "B", "C"});
    if (released) {
      Press(0);
      Release(0);
    }
    Record(3.0);  // with the pop-ins' wait, 3.5 s after the creation
    for (const Sample& s : samples) EXPECT_EQ(s.scale, 0.0f) << s.time;
    // The pair made half-way between two looks shows at the next look, not at once.
    Put(2, "A");
    Record(1.5);
    const auto cycles = Cycles(samples);
    ASSERT_EQ(cycles.size(), 1u);
    EXPECT_NEAR(cycles[0].grow - created, 4.0, 3 * kSlack);
    EXPECT_TRUE(Near(cycles[0].from, SlotPosition(0)));
  }
}

TEST_F(Tutorial, WhileASlotIsHeldTheNextCycleGlidesFromItToTheCastArea) {
  StartMergeHint(*this);
  // In the middle of the merge hint the player takes hold of slot 1.
  ASSERT_TRUE(RecordIntoTheGlide(*this));
  Press(1);
  EXPECT_EQ(Canvas()->CurrentTutorial(), UICTutorialCanvas::Tutorial::Place);
  Record(4);
  const auto cycles = Cycles(samples);
  ASSERT_GE(cycles.size(), 2u);
  // The cycle in progress keeps its hint; the next one shows the way to the cast area.
  EXPECT_TRUE(Near(cycles[0].to, SlotPosition(2)));
  EXPECT_TRUE(Near(cycles[1].from, SlotPosition(1)));
  EXPECT_TRUE(Near(cycles[1].to, CastArea()));
  EXPECT_FALSE(Near(CastArea(), SlotPosition(1), 1.0f));
  EXPECT_NEAR(cycles[1].arrive - cycles[1].depart, 0.5 - kFrame, kSlack);
  EXPECT_NEAR(cycles[1].grow - cycles[0].grow, 1.9, kSlack);
}

struct LevelCase {
  int level;
  bool enabled;
  bool shown;
};

TEST_F(Tutorial, OnlyLevelsBelowTheLimitWithTheTutorialEnabledShowIt) {
  // In the order of play: the runs share one data folder, so the progression carries on.
  const LevelCase cases[] = {{1, true, true}, {1, false, false}, {2, true, true}, {3, true, false}};
  for (const LevelCase& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + (c.enabled ? "" : ", tutorial off"));
    samples.clear();
    StartLevel(c.level);
    Levels()->_enableTutorial = c.enabled;
    CreateBoard();
    Put({"A", "B", "A"});
    Record(2.5);
    EXPECT_EQ(CanvasRoot()->activeSelf(), c.shown);
    EXPECT_EQ(Canvas()->ShowTutorial(), c.shown);
    EXPECT_EQ(Cycles(samples).empty(), !c.shown);
  }
}

TEST_F(Tutorial, TheLevelsEndDuringAGlideLetsTheCycleFinishAndStartsNoOther) {
  for (bool complete : {true, false}) {
    SCOPED_TRACE(complete ? "level complete" : "level failed");
    samples.clear();
    StartMergeHint(*this);
    ASSERT_TRUE(RecordIntoTheGlide(*this));
    auto* gm = Game::Scripts::GameManager::Instance.get();
    (complete ? gm->OnLevelCompleteEvent() : gm->OnLevelFailedEvent())->Raise();
    EXPECT_FALSE(Canvas()->ShowTutorial());
    Record(5);
    const auto cycles = Cycles(samples);
    ASSERT_EQ(cycles.size(), 1u);
    EXPECT_TRUE(Near(cycles[0].to, SlotPosition(2)));
    EXPECT_NEAR(cycles[0].arrive - cycles[0].depart, 0.5 - kFrame, kSlack);
    EXPECT_EQ(samples.back().scale, 0.0f);
    EXPECT_TRUE(Near(samples.back().position, SlotPosition(2)));
    // The canvas itself stays shown: this class never hides it.
    EXPECT_TRUE(CanvasRoot()->activeSelf());
  }
}

}  // namespace
