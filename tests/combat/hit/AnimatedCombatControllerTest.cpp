// The animated combat controller: items map to animations by identity; a combo passes its
// progression and end on to the callbacks of its call and to the events; a miss changes
// nothing.
#include <gtest/gtest.h>

#include <memory>

#include "combat/hit/AnimatedCombatController.h"
#include "combat/hit/FighterStage.h"
#include "merge/game/ActionMergeItemAsset.h"
#include "platform/random/Random.h"

using namespace Game::Scripts;

namespace {

// Plays combos through the controller and records what comes out as text, so that one comparison
// checks content and order together. SetUp builds a strike and a kick on one shared animator,
// enters them in the controller's table and subscribes to its events. The callbacks given to a
// call write to the same journal under a label, which tells one call's callbacks from another's.
// PlayOut steps until the journal ends with the ended event, so a test that plays again has to
// clear the journal first.
class Combos : public CombatTest::FighterStage {
 protected:
  void SetUp() override {
    FighterStage::SetUp();
    for (const char* name : {"Strike1", "Kick1"}) {
      auto item = std::make_unique<ActionMergeItemAsset>();
      item->_name = name;
      items.push_back(std::move(item));
    }
    // Has the same name as the first item but is another object, so a lookup that compared names
    // would wrongly find the strike.
    lookalike = std::make_unique<ActionMergeItemAsset>();
    lookalike->_name = "Strike1";
    const Engine::AnimationClip* strike = Clip("Strike1", 0.5f);
    const Engine::AnimationClip* kick = Clip("Kick1", 0.25f);
    Engine::Animator* animator = MakeAnimator({strike, kick}, "PlayerAnimator");
    strikeAnimation = MakeNamedAnimation(animator, strike, "Strike1");
    kickAnimation = MakeNamedAnimation(animator, kick, "Kick1");
    Engine::GameObject* go = Engine::GameObject::Create("Combat");
    go->SetActive(false);
    controller = go->AddComponent<AnimatedCombatController>();
    // The table holds raw pointers while the vector of unique pointers keeps ownership. Index 0 is
    // the 0.5 s strike and index 1 the 0.25 s kick.
    controller->_listOfAnimatedCombatMove = {{items[0].get(), strikeAnimation}, {items[1].get(), kickAnimation}};
    go->SetActive(true);
    controller->OnPassingComboProgressionEvent.AddListener([this](float v) { progression.push_back(v); });
    controller->OnComboEndedEvent.AddListener([this] { journal.push_back("ended event"); });
    // The cast to int keeps the entries short: 2 is written as "2", where to_string on the float
    // would give "2.000000".
    controller->OnPassingDamageMultiplierEvent.AddListener(
        [this](float v) { journal.push_back("multiplier event " + std::to_string(static_cast<int>(v))); });
  }
  // The items are assets of the run: they go before it does.
  void TearDown() override {
    items.clear();
    lookalike.reset();
    FighterStage::TearDown();
  }
  // Callbacks that write into the journal under a label.
  AnimatedCombatController::OnPassingDamageMultiplierCallback Passing(const std::string& label) {
    // The label is copied into the callback, since the parameter is gone by the time a multiplier
    // is passed.
    return [this, label](float v) { journal.push_back(label + " multiplier " + std::to_string(static_cast<int>(v))); };
  }
  AnimatedCombatController::OnComboEndedCallback Ended(const std::string& label) {
    return [this, label] { journal.push_back(label + " ended"); };
  }
  void PlayOut() {
    // Stops after 60 frames, about 1 s, so a combo that never ends fails in the comparison and
    // does not hang. If the journal still ends with an old ended event, not a single step is made.
    for (int frame = 0; frame < 60 && (journal.empty() || journal.back() != "ended event"); ++frame) Step();
  }

  std::vector<std::unique_ptr<ActionMergeItemAsset>> items;
  std::unique_ptr<ActionMergeItemAsset> lookalike;
  AnimationComponent* strikeAnimation = nullptr;
  AnimationComponent* kickAnimation = nullptr;
  AnimatedCombatController* controller = nullptr;
  std::vector<float> progression;
  std::vector<std::string> journal;
};

TEST_F(Combos, TheItemsAnimationPlaysAndItsProgressionAndEndReachCallbacksThenEvents) {
  EXPECT_EQ(controller->GetAnimatedComponent(items[1].get()), kickAnimation);
  EXPECT_EQ(controller->GetAnimatedComponent(lookalike.get()), nullptr) << "identity, not a name";
  ASSERT_TRUE(controller->ExecuteCombo(items[0].get(), Passing("a"), Ended("a")));
  // Passed before any step, so the two multiplier entries must stand ahead of the two end entries.
  controller->PassDamageMultiplier(2);
  PlayOut();
  EXPECT_EQ(journal, (std::vector<std::string>{"a multiplier 2", "multiplier event 2", "a ended", "ended event"}));
  ASSERT_FALSE(progression.empty());
  EXPECT_FLOAT_EQ(progression.front(), 0);
  // The last reported progression stays below 1; completion is told by the end callback and event
  // instead.
  EXPECT_LT(progression.back(), 1);
  // 0.5 s at 60 steps per second gives 30 reports, with 1.5 allowed for the steps at either edge.
  EXPECT_NEAR(static_cast<float>(progression.size()), 0.5f * 60, 1.5f) << "the strike's 0.5 s, one step a frame";
}

TEST_F(Combos, AMissReturnsFalsePlaysNothingAndKeepsTheCallbacksOfThePreviousCall) {
  ASSERT_TRUE(controller->ExecuteCombo(items[0].get(), Passing("a"), Ended("a")));
  // Each failing call brings callbacks with a new label. If one of them replaced the stored
  // callbacks, "b" or "c" would turn up in the journal in place of "a".
  EXPECT_FALSE(controller->ExecuteCombo(lookalike.get(), Passing("b"), Ended("b")));
  EXPECT_FALSE(controller->ExecuteCombo(nullptr, Passing("c"), Ended("c")));
  controller->PassDamageMultiplier(4);
  PlayOut();
  EXPECT_EQ(journal, (std::vector<std::string>{"a multiplier 4", "multiplier event 4", "a ended", "ended event"}));
}

TEST_F(Combos, TheRandomFormPlaysEveryEntrysItemOverASeededRun) {
  int strikes = 0;
  int kicks = 0;
  strikeAnimation->OnAnimationStartedEvent.AddListener([&] { ++strikes; });
  kickAnimation->OnAnimationStartedEvent.AddListener([&] { ++kicks; });
  // A fixed seed makes the sequence of picks repeatable, so the checks that both items occur do
  // not depend on luck.
  Engine::Random::InitState(7);
  for (int i = 0; i < 20; ++i) {
    // Without this, the ended event left by the previous round would make PlayOut return at once.
    journal.clear();
    ASSERT_TRUE(controller->ExecuteCombo(Passing("random"), Ended("random")));
    PlayOut();
    EXPECT_EQ(journal, (std::vector<std::string>{"random ended", "ended event"}));
  }
  // One start per call: 20 combos give 20 starts, however they are split between the two
  // animations.
  EXPECT_EQ(strikes + kicks, 20);
  EXPECT_GT(strikes, 0);
  EXPECT_GT(kicks, 0);
}

TEST_F(Combos, AnEndCallbackThatStartsTheNextComboHandsOverToIt) {
  // The second combo starts from inside the first one's end callback, while the controller is
  // still finishing the first. Its callbacks must survive that finish.
  ASSERT_TRUE(controller->ExecuteCombo(items[1].get(), Passing("first"), [this] {
    journal.push_back("first ended");
    EXPECT_TRUE(controller->ExecuteCombo(items[0].get(), Passing("second"), Ended("second")));
  }));
  PlayOut();
  // The first PlayOut stops at the kick's own ended event. Clearing here leaves just the strike's
  // entries, so a repeated "first ended" or a lost "second ended" would show.
  journal.clear();
  PlayOut();
  EXPECT_EQ(journal, (std::vector<std::string>{"second ended", "ended event"}));
}

}  // namespace
