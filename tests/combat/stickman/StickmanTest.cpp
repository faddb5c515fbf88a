// The stickman's life cycle on a real health stat and the tween library's clock: resurrect,
// hit and heal hooks, death, and the body's removal 1.2 s after death.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/hit/FighterStage.h"
#include "combat/stickman/MeleStickman.h"
#include "platform/particles/ParticleSystem.h"

using namespace Game::Scripts;

namespace {

// Writes every hook into a journal, with whether the healed particle plays at that moment.
class JournalStickman : public Stickman {
 public:
  // Public so that a test can read it and clear it between phases. The hooks run inside the
  // stickman's own calls, so the order of entries is the order of those calls.
  std::vector<std::string> journal;

 protected:
  void OnResurrected() override { journal.push_back("resurrected"); }
  void OnDied() override {
    // The suffix pins an order: the death effect must already be playing when the hook runs.
    // Starting it after OnDied would leave the entry at plain "died".
    journal.push_back(std::string("died") + (_particleOnDied->isPlaying() ? " (particle playing)" : ""));
  }
  void OnHit(float from, float to) override { journal.push_back("hit " + Numbers(from, to)); }
  void OnHealed(float from, float to) override {
    journal.push_back("healed " + Numbers(from, to) + (_particleOnHealed->isPlaying() ? " (particle playing)" : ""));
  }

 private:
  // The casts drop the fraction, so 69.9 would be written as 69. An expected "100->70" therefore
  // also needs the stat to have landed on its value.
  static std::string Numbers(float from, float to) {
    return std::to_string(static_cast<int>(from)) + "->" + std::to_string(static_cast<int>(to));
  }
};

class Stickmen : public CombatTest::FighterStage {
 protected:
  template <typename T>
  T* MakeStickman(const std::string& name) {
    // The fighter's own object becomes the stickman's root, so the health and the body live and go
    // together.
    health = MakeFighter(name, "Enemy");
    Engine::GameObject* root = health->gameObject();
    // Zero scale gives the growth of Resurrect a known start, to be measured against the full size
    // of 1.
    root->transform()->set_localScale({0, 0, 0});
    Engine::GameObject* hips = Engine::GameObject::Create("Hips");
    hips->transform()->SetParent(root->transform(), false);
    // The object is switched off while the component is added and its references are filled in, so
    // it wakes only with the health, hips and particles in place.
    root->SetActive(false);
    auto* stickman = root->AddComponent<T>();
    stickman->_healthStatComponent = health;
    stickman->_bindHipReference = hips->transform();
    stickman->_particleOnHealed = Particle(root, "Healed");
    stickman->_particleOnDied = Particle(root, "Died");
    root->SetActive(true);
    return stickman;
  }
  static Engine::ParticleSystem* Particle(Engine::GameObject* root, const std::string& name) {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    go->transform()->SetParent(root->transform(), false);
    return go->AddComponent<Engine::ParticleSystem>();
  }
  // Steps before it tests, so a hit is at least 1 and counts frames from the call. It gives -1
  // when the limit passes, which callers must rule out.
  int FramesUntil(const std::function<bool()>& done, int limit = 200) {
    for (int frame = 1; frame <= limit; ++frame) {
      Step();
      if (done()) return frame;
    }
    return -1;
  }

  // Set by MakeStickman and null before it. A second call would point it at the newer fighter.
  Project::Stat::HealthStatComponent* health = nullptr;
};

TEST_F(Stickmen, ResurrectGrowsTheStickmanOverASecondAndItsHooksFollowTheHealth) {
  auto* stickman = MakeStickman<JournalStickman>("Enemy1");
  std::vector<Stickman*> died;
  stickman->Resurrect([&died](Stickman* s) { died.push_back(s); });
  EXPECT_TRUE(stickman->IsAlive());
  // 30 frames are half of the one-second growth. The wide bounds leave the shape of the easing
  // open.
  Step(30);
  const float half = stickman->transform()->localScale().x;
  EXPECT_GT(half, 0.1f);
  EXPECT_LT(half, 0.9f);
  // 61 frames in all, one more than the second needs, so the scale must be exactly 1.
  Step(31);
  EXPECT_EQ(stickman->transform()->localScale(), (Engine::Vector3{1, 1, 1}));

  health->AddStatValue(-30);
  Step(10);  // the stat shows 70 once its 0.1 s change has played
  // No frame passes before the journal is read, so the heal hook has to run inside AddStatValue.
  health->AddStatValue(+10);
  EXPECT_EQ(stickman->journal,
            (std::vector<std::string>{"resurrected", "hit 100->70", "healed 70->80 (particle playing)"}));
  EXPECT_TRUE(died.empty());
}

TEST_F(Stickmen, DeathPlaysItsEffectTellsTheOwnerThenShrinksTheBodyAfterASecondAndRemovesItAtOnePointTwo) {
  auto* stickman = MakeStickman<JournalStickman>("Enemy1");
  Engine::Transform* hips = stickman->_bindHipReference.get();
  std::vector<std::string> owner;
  stickman->Resurrect([&](Stickman* s) { owner.push_back(s == stickman ? "told" : "someone else"); });
  // Lets the growth finish first, so that the later shrinking can't be mistaken for it.
  Step(70);
  stickman->journal.clear();

  // Far more than the 100 health there is. The checks that follow come without a step: death, hook
  // and owner callback happen within this call.
  health->AddStatValue(-500);
  EXPECT_FALSE(stickman->IsAlive());
  // The stat's own death test listens first, so Die has withdrawn the hit handler before
  // the killing decrease reaches it.
  EXPECT_EQ(stickman->journal, (std::vector<std::string>{"died (particle playing)"}));
  EXPECT_EQ(owner, (std::vector<std::string>{"told"}));

  // The hips are watched, not the root, because the shrinking is applied to _bindHipReference.
  const int shrinkStarts = FramesUntil([&] { return hips->localScale().x < 1; });
  EXPECT_NEAR(shrinkStarts, 60, 2) << "the body waits _delayOnDisposingBody (1 s)";
  // This count starts again where the shrinking began, so the two are added: about 60 + 12 = 72
  // frames, or 1.2 s.
  const int gone = FramesUntil([&] { return Root("Enemy1") == nullptr; });
  ASSERT_GT(gone, 0);
  EXPECT_NEAR(shrinkStarts + gone, 72, 2) << "and is gone 0.2 s later";
}

TEST_F(Stickmen, AfterDeathTheStickmanNoLongerFollowsItsHealth) {
  auto* stickman = MakeStickman<JournalStickman>("Enemy1");
  stickman->Resurrect();
  health->AddStatValue(-500);
  stickman->journal.clear();
  // Changes made after the revival would write "healed" and "hit" entries if the stickman were
  // still listening.
  health->Revive();
  health->AddStatValue(+40);
  health->AddStatValue(-10);
  EXPECT_TRUE(stickman->journal.empty());
}

TEST_F(Stickmen, ResurrectedTwiceItDiesTwiceAtItsDeath) {
  auto* stickman = MakeStickman<JournalStickman>("Enemy1");
  int told = 0;
  // A second Resurrect adds its callback to the first instead of replacing it, and the death hook
  // runs twice as well.
  stickman->Resurrect([&told](Stickman*) { ++told; });
  stickman->Resurrect([&told](Stickman*) { ++told; });
  health->AddStatValue(-500);
  EXPECT_EQ(told, 2);
  EXPECT_EQ(stickman->journal, (std::vector<std::string>{"resurrected", "resurrected", "died (particle playing)",
                                                         "died (particle playing)"}));
  // Two deaths must still end in the body being removed.
  EXPECT_GT(FramesUntil([&] { return Root("Enemy1") == nullptr; }), 0);
}

TEST_F(Stickmen, TheGamesEnemyLivesTheSameCycleAndAStickmanWithoutHealthSaysSo) {
  auto* enemy = MakeStickman<MeleStickman>("Enemy2");
  EXPECT_FLOAT_EQ(enemy->_delayOnDisposingBody, 1);
  bool told = false;
  enemy->Resurrect([&told](Stickman*) { told = true; });
  health->AddStatValue(-500);
  EXPECT_TRUE(told);
  EXPECT_GT(FramesUntil([] { return Root("Enemy2") == nullptr; }), 0);

  // With no health to listen to, Resurrect logs an error naming the object and leaves the stickman
  // not alive.
  Engine::GameObject* bare = Engine::GameObject::Create("Bare");
  auto* lonely = bare->AddComponent<MeleStickman>();
  lonely->Resurrect();
  EXPECT_FALSE(lonely->IsAlive());
  EXPECT_TRUE(capture->Contains(Engine::LogLevel::Error, "Bare : Stickman has no HealthStatComponent"));
}

}  // namespace
