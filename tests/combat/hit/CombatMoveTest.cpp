// A combat move turns its hit points' reports into hit particles and OnHitEvent, only while
// its own animation runs; content binds OnHitEvent to a fighter's handler as a dynamic call.
#include <gtest/gtest.h>

#include "combat/hit/CombatMove.h"
#include "combat/hit/FighterStage.h"
#include "platform/content/ReadContext.h"
#include "platform/content/Template.h"
#include "platform/particles/ParticleSystem.h"

using namespace Game::Scripts;

namespace {

// The arguments of one OnHitEvent call. The fields stand in the event's argument order, because
// HitJudge and Listen fill them by position.
struct MoveHit {
  Engine::Vector3 point;
  CombatHitRecievedPoint* received;
  AnimationComponent* reaction;
  float multiplier;
};

// A fighter's hit handler as content binds it.
class HitJudge : public Engine::Behaviour {
 public:
  std::vector<MoveHit> hits;
  void OnHit(Engine::Vector3 point, CombatHitRecievedPoint* received, AnimationComponent* reaction, float multiplier) {
    hits.push_back({point, received, reaction, multiplier});
  }
  // Gives the handler the name that the JSON binding in the last test puts in its method field.
  template <class D>
  static void Describe(D& d) {
    d.Method("OnHit", &HitJudge::OnHit);
  }
};

// Sets up two separate contacts. Each hit point is a sphere of radius 0.1 placed 0.35 beside the
// axis of a capsule of radius 0.3, so they overlap by 0.05. The chest spans heights 0.5 to 1.5 and
// the head 1.7 to 2.7, so the fist at 1 touches the chest alone and the foot at 2.2 the head
// alone.
class Moves : public CombatTest::FighterStage {
 protected:
  void SetUp() override {
    FighterStage::SetUp();
    player = MakeFighter("Player", "Player");
    enemy = MakeFighter("Enemy", "Enemy");
    chest = MakeBodyPart(enemy, "Chest", {0, 1, 0});
    head = MakeBodyPart(enemy, "Head", {0, 2.2f, 0});
    fist = MakeHitPoint(player, "Enemy", {-0.35f, 1, 0}, "FistR");
    foot = MakeHitPoint(player, "Enemy", {-0.35f, 2.2f, 0}, "FootL");
    const Engine::AnimationClip* strike = Clip("Strike1", 0.5f);
    const Engine::AnimationClip* hitHead = Clip("HitHead", 0.3f);
    animation = MakeNamedAnimation(MakeAnimator({strike}, "PlayerAnimator"), strike, "Strike1");
    reaction = MakeNamedAnimation(MakeAnimator({hitHead}, "EnemyAnimator"), hitHead, "HitHead");
  }

  // The move made the way content makes it: fields first, then created and enabled.
  CombatMove* MakeMove(float multiplier, const Engine::Template* particle = nullptr) {
    Engine::GameObject* go = Engine::GameObject::Create("Strike1Move");
    go->SetActive(false);
    auto* move = go->AddComponent<CombatMove>();
    move->_defaultDamageMultiplier = multiplier;
    // The field takes a non-const pointer, so a const template needs the cast. With the default
    // null the move is given no particle.
    move->_defaultHitParticleTemplate = const_cast<Engine::Template*>(particle);
    move->_defaultHitReactionAnimation = reaction;
    move->_animationComponent = animation;
    move->_listOfCombatHitPoint = {fist, foot};
    go->SetActive(true);
    return move;
  }
  static void Listen(CombatMove* move, std::vector<MoveHit>& hits) {
    // The lambda keeps a reference to the caller's vector, which must therefore outlive every step
    // in which the move can still report.
    move->OnHitEvent.AddListener([&hits](Engine::Vector3 p, CombatHitRecievedPoint* r, AnimationComponent* a, float m) {
      hits.push_back({p, r, a, m});
    });
  }

  Project::Stat::HealthStatComponent* player = nullptr;
  Project::Stat::HealthStatComponent* enemy = nullptr;
  CombatHitRecievedPoint* chest = nullptr;
  CombatHitRecievedPoint* head = nullptr;
  CombatHitPoint* fist = nullptr;
  CombatHitPoint* foot = nullptr;
  AnimationComponent* animation = nullptr;
  AnimationComponent* reaction = nullptr;
};

TEST_F(Moves, TwoPointsArmedAtOnceReportTwoHitsWithTheMovesMultiplierAndReaction) {
  CombatMove* move = MakeMove(2.5f);
  std::vector<MoveHit> hits;
  Listen(move, hits);
  // This has to come before the step that makes the contacts; a touch reported earlier reaches no
  // handler, as the next test shows.
  animation->StartAnimation();
  EXPECT_TRUE(move->IsListeningToHitPoints());
  fist->SetActiveState(true);
  foot->SetActiveState(true);
  Step();
  ASSERT_EQ(hits.size(), 2u) << "both in the same step";
  // Nothing here relies on the order of two contacts within one step, so both targets are searched
  // for instead of compared by index.
  std::vector<CombatHitRecievedPoint*> struck = {hits[0].received, hits[1].received};
  EXPECT_NE(std::find(struck.begin(), struck.end(), chest), struck.end());
  EXPECT_NE(std::find(struck.begin(), struck.end(), head), struck.end());
  for (const MoveHit& h : hits) {
    EXPECT_EQ(h.reaction, reaction);
    EXPECT_FLOAT_EQ(h.multiplier, 2.5f);
  }
}

// Covers both sides of the listening window: a touch before the animation has started and one
// after it has ended.
TEST_F(Moves, AHitAfterTheMovesAnimationEndedReachesNoHandler) {
  CombatMove* move = MakeMove(1);
  std::vector<MoveHit> hits;
  Listen(move, hits);
  EXPECT_FALSE(move->IsListeningToHitPoints()) << "not before its animation starts";
  fist->SetActiveState(true);
  Step();
  EXPECT_TRUE(hits.empty());
  EXPECT_EQ(fist->HitCounter(), 0) << "the point reported it, to nobody";

  animation->StartAnimation();
  // The cap of 40 frames keeps the loop from running forever if listening never ends; the
  // assertion below then fails.
  for (int frame = 0; frame < 40 && move->IsListeningToHitPoints(); ++frame) Step();
  ASSERT_FALSE(move->IsListeningToHitPoints()) << "the 0.5 s animation ended";
  // This second listener hangs on the fist itself, not on the move. Without it an empty hits list
  // could also mean that the fist had touched nothing.
  std::vector<Hit> reported;
  Record(fist, reported);
  fist->SetActiveState(true);
  Step();
  EXPECT_EQ(reported.size(), 1u) << "the armed point still touches and reports";
  EXPECT_TRUE(hits.empty()) << "but the move no longer listens: no damage";
}

TEST_F(Moves, TheSettersReplaceTheCurrentValuesAndTheParticleAppearsAtTheContact) {
  Engine::Template spark("HitSpark", Engine::Json::parse(R"({"name": "HitSpark", "components": [
      {"type": "ParticleSystem", "fields": {"playOnAwake": true, "burstCount": 4, "destroyWhenDone": true}}]})"));
  // The move starts with multiplier 1, the reaction from SetUp and no particle. Each setter below
  // passes something different, so a default still in use would fail a check.
  CombatMove* move = MakeMove(1);
  std::vector<MoveHit> hits;
  Listen(move, hits);
  move->SetDamageMultiplier(3);
  move->SetHitReactionAnimation(animation);
  move->SetHitParticle(&spark);
  animation->StartAnimation();
  fist->SetActiveState(true);
  Step();
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_FLOAT_EQ(hits[0].multiplier, 3);
  EXPECT_EQ(hits[0].reaction, animation);
  // The spawned object is looked up among the roots by the template's name, directly after the
  // step that made the hit.
  Engine::GameObject* particle = Root("HitSpark");
  ASSERT_NE(particle, nullptr);
  EXPECT_LT(Engine::Vector3::Distance(particle->transform()->position(), hits[0].point), 1e-4f);
  // Euler degrees from a unit vector: within about a degree of no rotation.
  EXPECT_GT(std::abs(particle->transform()->rotation().w), 0.9998f);
  EXPECT_NE(particle->GetComponent<Engine::ParticleSystem>(), nullptr);
}

TEST_F(Moves, ContentBindsTheHitEventToAFightersHandlerOnlyAsADynamicCall) {
  Engine::TypeRegistry::RegisterComponent<HitJudge>("HitJudge");
  Engine::GameObject* judgeObject = Engine::GameObject::Create("Judge");
  auto* judge = judgeObject->AddComponent<HitJudge>();
  CombatMove* move = MakeMove(1.5f);
  // The target string Judge:HitJudge joins a key of this scope with the component name registered
  // above, so both are set up before the JSON is read.
  const Engine::ObjectScope scope = {{"Judge", judgeObject}};
  Engine::ReadContext ctx;
  ctx.scope = &scope;

  // Passes if the read returns false or leaves no persistent call behind; only a successful read
  // that also stored the call fails. The two nulls in args stand at the places of the handler's
  // pointer parameters.
  EXPECT_FALSE(decltype(move->OnHitEvent)::ReadJson(
                   Engine::Json::parse(R"([{"target": {"component": "Judge:HitJudge"}, "method": "OnHit",
                                            "args": [[0, 0, 0], null, null, 1]}])"),
                   move->OnHitEvent, ctx) &&
               move->OnHitEvent.GetPersistentEventCount() > 0);
  EXPECT_TRUE(capture->Contains(Engine::LogLevel::Error, "a pointer argument cannot be written in content"));

  // Clears the count so that the check for zero errors covers the second read alone.
  ctx.errors = 0;
  // With dynamic set no args are written: the handler receives the values the event is raised
  // with, so the judge sees the head, the reaction and 1.5.
  ASSERT_TRUE(decltype(move->OnHitEvent)::ReadJson(
      Engine::Json::parse(R"([{"target": {"component": "Judge:HitJudge"}, "method": "OnHit", "dynamic": true}])"),
      move->OnHitEvent, ctx));
  EXPECT_EQ(ctx.errors, 0);
  ASSERT_EQ(move->OnHitEvent.GetPersistentEventCount(), 1u);
  animation->StartAnimation();
  // Arms the foot and not the fist, so the single hit expected must name the head.
  foot->SetActiveState(true);
  Step();
  ASSERT_EQ(judge->hits.size(), 1u);
  EXPECT_EQ(judge->hits[0].received, head);
  EXPECT_EQ(judge->hits[0].reaction, reaction);
  EXPECT_FLOAT_EQ(judge->hits[0].multiplier, 1.5f);
}

}  // namespace
