// A compilation plays its animations in order on its own animator and reports the whole
// list's progression in equal shares.
#include <gtest/gtest.h>

#include <vector>

#include "combat/animation/AnimationCompilationComponent.h"
#include "combat/animation/AnimationTestStage.h"

using namespace Game::Scripts;
using AnimationTest::AnimationTestStage;

namespace {

class Compilation : public AnimationTestStage {
 protected:
  // Three animations of 0.5 s without an animator of their own, and the compilation.
  AnimationCompilationComponent* MakeCombo() {
    const auto* a = Clip("Strike1", 0.5f);
    const auto* b = Clip("Kick1", 0.5f);
    const auto* c = Clip("Special1", 0.5f);
    animator = MakeAnimator({a, b, c});
    Engine::GameObject* go = Engine::GameObject::Create("Combo");
    // The object is inactive while the list and the animator are filled in, so the component first
    // becomes active with its setup complete.
    go->SetActive(false);
    auto* combo = go->AddComponent<AnimationCompilationComponent>();
    // The entries get no animator here, so the later check of CurrentAnimator proves that the
    // compilation handed them its own.
    for (const auto* clip : {a, b, c}) combo->_listOfAnimation.emplace_back(MakeAnimation(nullptr, clip));
    combo->_animatorReference = animator;
    go->SetActive(true);
    return combo;
  }
  Engine::Animator* animator = nullptr;
};

TEST_F(Compilation, ReportsThirdsInOrderThenCompletesOnce) {
  AnimationCompilationComponent* combo = MakeCombo();
  EXPECT_EQ(combo->NumberOfAnimation(), 3);
  struct Report {
    int index;
    float value, overall;
  };
  std::vector<Report> reports;
  std::vector<std::string> order;
  // Each step raises two events. This one appends a report with -1 as a placeholder and the next
  // listener fills in the overall value, so the per-animation event has to come first or back()
  // would have no entry to fill.
  combo->OnPassingInterpolatedValueForAnimationCompilationEvent.AddListener(
      [&](int index, float value) { reports.push_back({index, value, -1}); });
  combo->OnPassingInterpolatedValueForAnimationCompilationCompletionEvent.AddListener(
      [&](float overall) { reports.back().overall = overall; });
  combo->OnAnimationCompilationCompleteEvent.AddListener([&] { order.push_back("complete event"); });
  int callbacks = 0;
  combo->Play([&] {
    ++callbacks;
    order.push_back("callback");
  });
  EXPECT_TRUE(combo->IsPlaying());
  Step(100);
  ASSERT_FALSE(reports.empty());
  int lastIndex = 0;
  for (const Report& r : reports) {
    EXPECT_GE(r.index, lastIndex);
    lastIndex = r.index;
    // Each of the three entries owns a third of the range: index 1 at 0.5 gives (1 + 0.5) / 3 =
    // 0.5.
    EXPECT_FLOAT_EQ(r.overall, (static_cast<float>(r.index) + r.value) / 3) << r.index << " " << r.value;
  }
  EXPECT_EQ(lastIndex, 2);
  for (const auto& animation : combo->ListOfAnimation()) EXPECT_EQ(animation->CurrentAnimator(), animator);
  EXPECT_EQ(order, (std::vector<std::string>{"complete event", "callback"}));
  EXPECT_EQ(callbacks, 1);
  EXPECT_FALSE(combo->IsPlaying());
  // Three clips of 0.5 s at 60 steps a second make 90 reports, with a tolerance of one step per
  // clip.
  EXPECT_NEAR(static_cast<float>(reports.size()), 90.0f, 3.0f);  // 1.5 s of steps
}

TEST_F(Compilation, StopQuitsTheAnimationNowPlayingAndTheNextOneStarts) {
  AnimationCompilationComponent* combo = MakeCombo();
  int interrupted = 0, completed = 0;
  combo->OnAnimationCompilationInterruptedEvent.AddListener([&] { ++interrupted; });
  combo->Play([&] { ++completed; });
  Step(5);
  // Stop raises the interrupted event at once but ends only the current entry. The change to index
  // 1 comes with the next step, and the callback given to Play still runs when the rest of the
  // list is done.
  combo->Stop();
  EXPECT_EQ(interrupted, 1);
  Step();
  EXPECT_EQ(combo->CurrentAnimationComponentIndex(), 1);
  EXPECT_TRUE(combo->IsPlaying());
  Step(70);
  EXPECT_EQ(completed, 1);
}

TEST_F(Compilation, AGoneEntryIsSkippedAndAnEmptyListCompletesAtOnce) {
  Engine::LogCapture log;
  AnimationCompilationComponent* combo = MakeCombo();
  // The destroyed entry keeps its slot in the list, so the third animation still reports index 2
  // and not 1.
  Engine::GameObject::DestroyImmediate(combo->ListOfAnimation()[1]->gameObject());
  std::vector<int> played;
  combo->OnPassingInterpolatedValueForAnimationCompilationEvent.AddListener([&](int index, float) {
    // An animation reports on many steps, so repeats of the same index are folded into one entry.
    if (played.empty() || played.back() != index) played.push_back(index);
  });
  int completed = 0;
  combo->Play([&] { ++completed; });
  Step(70);
  EXPECT_EQ(played, (std::vector<int>{0, 2}));
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "AnimationCompilationComponent : animation 1 of the list on 'Combo' is missing"));

  Engine::GameObject* go = Engine::GameObject::Create("Nothing");
  auto* empty = go->AddComponent<AnimationCompilationComponent>();
  int emptyCompleted = 0;
  empty->Play([&] { ++emptyCompleted; });
  // No step runs between Play and this check, so an empty list completes inside Play itself.
  EXPECT_EQ(emptyCompleted, 1);
  EXPECT_FALSE(empty->IsPlaying());
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "AnimationCompilationComponent : 'Nothing' has no animation to play"));
}

}  // namespace
