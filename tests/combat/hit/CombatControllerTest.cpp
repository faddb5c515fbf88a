// The list-of-compilations controller: damage markers along the whole combo's progression,
// each reported once per combo with its multiplier (0 for one at or below 0), in array order.
#include <gtest/gtest.h>

#include <memory>

#include "combat/animation/AnimationCompilationComponent.h"
#include "combat/hit/CombatController.h"
#include "combat/hit/FighterStage.h"
#include "merge/game/ActionMergeItemAsset.h"

using namespace Game::Scripts;

namespace {

// Runs a combo made of two animations and notes each hit together with the progression at which it
// arrived. The compilation's progression event feeds one list, and the hit callback reads that
// list's last value, so hits can be compared with the reported steps. The three markers are stored
// in the controller's move, and tests reach them there to add listeners or reset them. PlayOut
// waits for the end counter, which has to be 0 before a further combo is played out.
class Markers : public CombatTest::FighterStage {
 protected:
  void SetUp() override {
    FighterStage::SetUp();
    item = std::make_unique<ActionMergeItemAsset>();
    item->_name = "Special1";
    const Engine::AnimationClip* first = Clip("Special1a", 0.5f);
    const Engine::AnimationClip* second = Clip("Special1b", 0.5f);
    Engine::Animator* animator = MakeAnimator({first, second}, "PlayerAnimator");
    Engine::GameObject* go = Engine::GameObject::Create("Special1Combo");
    go->SetActive(false);
    compilation = go->AddComponent<AnimationCompilationComponent>();
    compilation->_animatorReference = animator;
    // Two clips of 0.5 s make a combo of about 1 s, so progression 0.5 falls where the first
    // animation gives way to the second.
    compilation->_listOfAnimation = {MakeNamedAnimation(animator, first, "Special1a"),
                                     MakeNamedAnimation(animator, second, "Special1b")};
    go->SetActive(true);
    compilation->OnPassingInterpolatedValueForAnimationCompilationCompletionEvent.AddListener(
        [this](float v) { progression.push_back(v); });

    Engine::GameObject* combat = Engine::GameObject::Create("Combat");
    combat->SetActive(false);
    controller = combat->AddComponent<CombatController>();
    CombatController::CombatMove move;
    move._comboAsset = item.get();
    move._comboComponent = compilation;
    // Markers 0 and 1 share one point but differ in multiplier, which makes their order visible.
    // Marker 0 is negative to tell the raw value from the reported one.
    move._combatHitMarker.resize(3);
    move._combatHitMarker[0]._hitMarker = 0.5f;
    move._combatHitMarker[0]._damageMultiplier = -2;
    move._combatHitMarker[1]._hitMarker = 0.5f;
    move._combatHitMarker[1]._damageMultiplier = 1.5f;
    move._combatHitMarker[2]._hitMarker = 0.9f;
    move._combatHitMarker[2]._damageMultiplier = 3;
    // The list receives a copy of the local move, so later changes have to go through the
    // controller's list.
    controller->_listOfCombatMove = {move};
    combat->SetActive(true);
  }

  // The item is an asset of the run: it goes before the run does.
  void TearDown() override {
    item.reset();
    FighterStage::TearDown();
  }
  // Each hit with the progression it came at, and the end.
  struct Hit {
    float multiplier;
    float at;
  };
  CombatController::OnPassingHitWithDamageMultiplierCallback OnHit() {
    // Stores the latest progression with the hit, or -1 if none has been reported yet. SetUp adds
    // the recording listener before a combo is started.
    return [this](float m) { hits.push_back({m, progression.empty() ? -1 : progression.back()}); };
  }
  void PlayOut() {
    // The limit of 90 frames, 1.5 s, leaves room for the combo of about 1 s and ends the loop if
    // no end arrives.
    for (int frame = 0; frame < 90 && ends == 0; ++frame) Step();
  }

  std::unique_ptr<ActionMergeItemAsset> item;
  AnimationCompilationComponent* compilation = nullptr;
  CombatController* controller = nullptr;
  std::vector<float> progression;
  std::vector<Hit> hits;
  int ends = 0;
};

TEST_F(Markers, TwoMarkersAtHalfFireInOrderInTheFirstStepReachingItAndANegativeMultiplierGivesZero) {
  std::vector<float> reached;
  // Iterates by reference so that the listeners land on the markers the controller uses and not on
  // copies.
  for (auto& marker : controller->_listOfCombatMove[0]._combatHitMarker)
    marker.OnReachedHitMarker.AddListener([&reached](float m) { reached.push_back(m); });
  ASSERT_TRUE(controller->ExecuteCombo(item.get(), OnHit(), [this] { ++ends; }));
  PlayOut();
  ASSERT_EQ(ends, 1);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_FLOAT_EQ(hits[0].multiplier, 0) << "-2 reports 0";
  EXPECT_FLOAT_EQ(hits[1].multiplier, 1.5f);
  EXPECT_FLOAT_EQ(hits[2].multiplier, 3);
  EXPECT_EQ(reached, (std::vector<float>{-2, 1.5f, 3})) << "the markers' own events carry the raw multiplier";
  // Both half-way markers came in the same step: the first whose progression reached 0.5.
  EXPECT_EQ(hits[0].at, hits[1].at);
  // Steps rarely hit 0.5 exactly, so the expected moment is the first reported value at or above
  // it. Exact equality works below because the hit's value was copied from this same list.
  const auto firstAtHalf = std::find_if(progression.begin(), progression.end(), [](float v) { return v >= 0.5f; });
  ASSERT_NE(firstAtHalf, progression.end());
  EXPECT_EQ(hits[0].at, *firstAtHalf);
  EXPECT_GE(hits[2].at, 0.9f);
}

TEST_F(Markers, EachComboCountsItsMarkersAfreshAndAMissChangesNothing) {
  ASSERT_TRUE(controller->ExecuteCombo(item.get(), OnHit(), [this] { ++ends; }));
  PlayOut();
  ASSERT_EQ(hits.size(), 3u);
  auto other = std::make_unique<ActionMergeItemAsset>();
  // Same name as the real item but a different object, so the call has to miss.
  other->_name = "Special1";
  EXPECT_FALSE(controller->ExecuteCombo(other.get(), OnHit(), [this] { ++ends; }));
  EXPECT_FALSE(compilation->IsPlaying());

  // The random form with the one entry: the same markers fire again.
  ends = 0;
  hits.clear();
  // With a single entry the random choice has one possible result. Three hits again show that the
  // reached flags of the first combo were cleared for the new one.
  ASSERT_TRUE(controller->ExecuteCombo(OnHit(), [this] { ++ends; }));
  PlayOut();
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(hits.size(), 3u);
}

TEST_F(Markers, AfterTheComboCompletesTheControllerNoLongerListens) {
  ASSERT_TRUE(controller->ExecuteCombo(item.get(), OnHit(), [this] { ++ends; }));
  PlayOut();
  auto& markers = controller->_listOfCombatMove[0]._combatHitMarker;
  // Clears the reached flags left by the finished combo. Otherwise those flags alone could explain
  // the silence, and the test would not show that the controller has stopped listening.
  for (auto& marker : markers) marker.ResetHitMarker();
  hits.clear();
  compilation->Play();
  // Waits on the compilation itself: the end counter is already 1 from the combo, so PlayOut would
  // return without a step.
  for (int frame = 0; frame < 90 && compilation->IsPlaying(); ++frame) Step();
  EXPECT_TRUE(hits.empty()) << "a compilation played by someone else reports no hits here";
  // The flags are still clear after a full playthrough, so the controller did not even test the
  // markers.
  for (const auto& marker : markers) EXPECT_FALSE(marker._hasReachedHitMarker);
}

TEST_F(Markers, APerAnimationProgressionTestsOnlyTheMarkerAtItsIndex) {
  // Starting the combo gives the controller a current move and a hit callback. No step follows, so
  // the progression comes only from the direct calls below.
  ASSERT_TRUE(controller->ExecuteCombo(item.get(), OnHit(), [this] { ++ends; }));
  hits.clear();
  auto& markers = controller->_listOfCombatMove[0]._combatHitMarker;
  for (auto& marker : markers) marker.ResetHitMarker();
  // 0.95 lies beyond the points of all three markers, 0.5, 0.5 and 0.9, yet just the one at index
  // 1, with multiplier 1.5, may report.
  controller->OnAnimationProgression(1, 0.95f);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_FLOAT_EQ(hits[0].multiplier, 1.5f);
  // The marker at index 1 has already been reached, so a higher value adds no hit.
  controller->OnAnimationProgression(1, 0.99f);
  // Index 7 is past the three markers and has to be ignored without a hit.
  controller->OnAnimationProgression(7, 0.99f);
  EXPECT_EQ(hits.size(), 1u);
}

}  // namespace
