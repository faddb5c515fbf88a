// The per-frame phase table: which hooks a class is walked for, the frame running the
// phases in their order, and each phase's list keeping execution order through any mix of
// enables and disables merged between walks.
#include <random>

#include "support/EngineFixture.h"
#include "platform/object/GameObject.h"
#include "platform/object/World.h"
#include "platform/time/Time.h"

using namespace Engine;

namespace {

// Checks the world's phase walks against recorded calls. Behaviours that override different hooks
// show which lists a class enters; the frame test logs hook names in one shared static list,
// cleared once the first frame is over, and the ordering test has behaviours write their ids to a
// local vector. That last test drives the world by hand, RunStarts once and then RunPhase, and
// compares each walk with a model list it keeps in step with the toggles.
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

class AllPhases : public Behaviour {
 public:
  void FixedUpdate() override { Calls().push_back("FixedUpdate"); }
  void Update() override { Calls().push_back("Update"); }
  void LateUpdate() override { Calls().push_back("LateUpdate"); }
};
class OnlyFixed : public Behaviour {
 public:
  // An empty body is enough: the mask reports that the hook is overridden, not what it does.
  void FixedUpdate() override {}
};
class Inherits : public OnlyFixed {
 public:
  void LateUpdate() override {}
};

// Records its id when walked in Update.
class Ordered : public Behaviour {
 public:
  int id = 0;
  int order = 0;
  std::vector<int>* walked = nullptr;
  int ExecutionOrder() const override { return order; }
  void Update() override { walked->push_back(id); }
};

class FramePhaseTest : public EngineTest::EngineFixture {};

TEST_F(FramePhaseTest, HookMaskHasTheBitOfEveryOverriddenPhase) {
  EXPECT_EQ(HookMaskOf<AllPhases>(), kHookFixedUpdate | kHookUpdate | kHookLateUpdate);
  EXPECT_EQ(HookMaskOf<OnlyFixed>(), kHookFixedUpdate);
  // An override inherited from OnlyFixed counts along with the class's own.
  EXPECT_EQ(HookMaskOf<Inherits>(), kHookFixedUpdate | kHookLateUpdate);
  EXPECT_EQ(HookMaskOf<Behaviour>(), 0u);
  for (std::size_t p = 0; p < kFramePhaseCount; ++p)
    EXPECT_EQ(HookBit(static_cast<FramePhase>(p)), 1u << p);
}

TEST_F(FramePhaseTest, AFrameWalksThePhasesInTheirOrder) {
  // With the fixed step as long as a frame, one FixedUpdate falls in each frame, which the
  // expected list relies on.
  Time::set_fixedDeltaTime(1.0f / 60.0f);
  GameObject::Create("all")->AddComponent<AllPhases>();
  GameObject::Create("fixed")->AddComponent<OnlyFixed>();
  World* w = World::Current();
  Step();  // first frame: Start, then the lists hold them
  EXPECT_EQ(w->listedCount(FramePhase::FixedUpdate), 2u);
  EXPECT_EQ(w->listedCount(FramePhase::Update), 1u);
  EXPECT_EQ(w->listedCount(FramePhase::LateUpdate), 1u);
  Calls().clear();
  Step(3);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"FixedUpdate", "Update", "LateUpdate", "FixedUpdate", "Update",
                                               "LateUpdate", "FixedUpdate", "Update", "LateUpdate"}));
}

TEST_F(FramePhaseTest, EnablesAndDisablesBetweenWalksKeepExecutionThenEnableOrder) {
  constexpr int kCount = 60;
  World* w = World::Current();
  std::vector<int> walked;
  std::vector<Ordered*> all;
  struct Entry {
    int order;
    std::uint64_t sequence;
    int id;
  };
  std::vector<Entry> model;
  std::uint64_t sequence = 0;
  // A fixed seed gives the same toggles on each run, so a failing frame can be reproduced.
  std::mt19937 rng(7);
  for (int i = 0; i < kCount; ++i) {
    auto* b = GameObject::Create("b")->AddComponent<Ordered>();
    b->id = i;
    // Gives -1, 0 or 1, so among 60 behaviours many tie and enable order has to decide. It is set
    // after AddComponent but before RunStarts, whose listing must use it.
    b->order = static_cast<int>(rng() % 3) - 1;
    b->walked = &walked;
    all.push_back(b);
  }
  w->RunStarts();  // listed in the order they were enabled
  for (Ordered* b : all) model.push_back({b->order, sequence++, b->id});
  for (int frame = 0; frame < 200; ++frame) {
    // A few toggles a frame, sometimes many, sometimes the same behaviour twice.
    const int toggles = frame % 10 == 0 ? 25 : static_cast<int>(rng() % 4);
    for (int t = 0; t < toggles; ++t) {
      Ordered* b = all[rng() % kCount];
      const bool enable = !b->enabled();
      b->set_enabled(enable);
      // A toggled behaviour loses its old place, and enabling gives it a new sequence number:
      // switched off and on within one frame, it ends up behind the others of its order.
      std::erase_if(model, [b](const Entry& e) { return e.id == b->id; });
      if (enable) model.push_back({b->order, sequence++, b->id});
    }
    std::stable_sort(model.begin(), model.end(), [](const Entry& a, const Entry& b) {
      return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
    std::vector<int> expected;
    for (const Entry& e : model) expected.push_back(e.id);
    walked.clear();
    w->RunPhase(FramePhase::Update);
    ASSERT_EQ(walked, expected) << "frame " << frame;
    EXPECT_EQ(w->listedCount(FramePhase::Update), model.size());
  }
}

}  // namespace
