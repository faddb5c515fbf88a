// Particle systems on game time: bursts and rates, lifetimes, gravity, colour and size over
// life, stop, and destroying their object when done.
#include <gtest/gtest.h>

#include "platform/object/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

using Particles = EngineTest::EngineFixture;

// Drives particle systems by stepping frames of game time and checks how many particles live,
// where they are and what they look like. The systems made here have playOnAwake off, so nothing
// is emitted until a test has set the values and calls Play or Emit; the last test leaves it on to
// check the automatic start. Step advances 60 frames to the second, which turns the frame counts
// into ages and emission times.
ParticleSystem* MakeSystem(const char* name = "Sparks") {
  GameObject* go = GameObject::Create(name);
  auto* p = go->AddComponent<ParticleSystem>();
  p->set_playOnAwake(false);
  return p;
}

TEST_F(Particles, TheCountFollowsTheBurstTheRateAndTheLifetime) {
  ASSERT_TRUE(SceneManager::LoadScene("Empty"));
  Step();
  ParticleSystem* p = MakeSystem();
  p->set_burstCount(5);
  p->set_rateOverTime(30);
  p->set_duration(1);
  p->set_startLifetime(0.5f);
  EXPECT_EQ(p->particleCount(), 0);
  p->Play();
  // The burst comes out inside Play itself, before any frame is stepped.
  EXPECT_EQ(p->particleCount(), 5);
  struct Case {
    int frames;  // at 60 a second, from the Play
    int count;
  };
  // 0.25 s: the burst and 7 (30/s); 0.5 s: the burst has died, 15 from the rate less the
  // first to die; 1.25 s: emission over, 0.25 s of the last ones left; 2 s: none.
  const Case cases[] = {{15, 12}, {30, 15}, {75, 7}, {120, 0}};
  int done = 0;
  for (const Case& c : cases) {
    // The cases count frames from the Play, so only the difference is stepped: 15, 15, 45 and 45.
    Step(c.frames - done);
    done = c.frames;
    // One particle of slack, since a birth or a death can fall on either side of the frame being
    // read.
    EXPECT_NEAR(p->particleCount(), c.count, 1) << "after " << c.frames << " frames";
  }
  EXPECT_FALSE(p->IsAlive());
  EXPECT_FALSE(p->gameObject()->IsPendingDestroy()) << "kept unless asked";
}

TEST_F(Particles, StopEndsTheEmissionAndLetsTheLivingOnesPlayOut) {
  ASSERT_TRUE(SceneManager::LoadScene("Empty"));
  Step();
  ParticleSystem* p = MakeSystem();
  // Without looping the emission would end with the duration; here only Stop ends it.
  p->set_looping(true);
  p->set_rateOverTime(60);
  p->set_startLifetime(1);
  p->Play();
  Step(60);
  const int living = p->particleCount();
  // At 60 a second with a life of one second, about 60 are alive once births and deaths balance.
  EXPECT_NEAR(living, 60, 1);
  EXPECT_TRUE(p->isPlaying()) << "a looping system plays on";
  p->Stop();
  Step(30);
  EXPECT_LT(p->particleCount(), living);
  EXPECT_GT(p->particleCount(), 0);
  // Makes 61 frames since the Stop, one more than the 60 that the youngest particle can live.
  Step(31);
  EXPECT_EQ(p->particleCount(), 0);
}

TEST_F(Particles, ParticlesFallFadeAndGrowOverTheirLife) {
  ASSERT_TRUE(SceneManager::LoadScene("Empty"));
  Step();
  ParticleSystem* p = MakeSystem();
  p->transform()->set_position({0, 10, 0});
  p->set_startSpeed(0);
  p->set_gravityModifier(1);
  p->set_startLifetime(2);
  p->set_startSize(0.1f);
  p->set_endSize(0.5f);
  p->set_startColor({1, 0, 0, 1});
  p->set_endColor({0, 0, 1, 0});
  // Emits directly without Play, so exactly one particle exists and no later one joins it.
  p->Emit(1);
  Step(60);
  ASSERT_EQ(p->particleCount(), 1);
  const auto& one = p->particles().front();
  // After one second the fall is 4.905, leaving y near 5.095. The wide tolerance leaves room for
  // the error of integrating frame by frame.
  EXPECT_NEAR(one.position.y, 10 - 0.5f * 9.81f, 0.2f);
  // One second is half of the two-second life, so size, red and alpha are midway: 0.1 to 0.5 gives
  // 0.3, and 1 to 0 gives 0.5.
  EXPECT_NEAR(one.size, 0.3f, 0.01f);
  EXPECT_NEAR(one.color.r, 0.5f, 0.01f);
  EXPECT_NEAR(one.color.a, 0.5f, 0.01f);
}

TEST_F(Particles, GameTimeDrivesThemAndADoneSystemDestroysItsObjectWhenAsked) {
  ASSERT_TRUE(SceneManager::LoadScene("Empty"));
  Step();
  ParticleSystem* p = MakeSystem("Burst");
  p->set_burstCount(10);
  p->set_rateOverTime(0);
  p->set_duration(0.1f);
  p->set_startLifetime(0.5f);
  p->set_destroyWhenDone(true);
  p->Play();
  Time::set_timeScale(0);
  // Two seconds' worth of frames, four times the lifetime, so particles aged by real frames would
  // be long gone.
  Step(120);
  EXPECT_EQ(p->particleCount(), 10) << "paused game time holds them";
  Time::set_timeScale(1);
  Step(29);
  EXPECT_EQ(p->particleCount(), 10);
  // Frame 29 is at about 0.483 s, just inside the 0.5 s life, and frame 31 at about 0.517 s is
  // past it. The emission ended at 0.1 s, so the system is then done and its object goes within
  // these frames.
  Step(2);
  EXPECT_EQ(GameObject::Find("Burst"), nullptr);
}

TEST_F(Particles, PlayOnAwakeStartsAtTheFirstFrame) {
  ASSERT_TRUE(SceneManager::LoadScene("Empty"));
  Step();
  GameObject* go = GameObject::Create("Auto");
  auto* p = go->AddComponent<ParticleSystem>();
  // Set after AddComponent and still in time, because the automatic start waits for the first
  // frame.
  p->set_burstCount(3);
  EXPECT_FALSE(p->isPlaying());
  Step();
  EXPECT_TRUE(p->isPlaying());
  // A lower bound only: the rate is left at its default and may add to the burst in the same
  // frame.
  EXPECT_GE(p->particleCount(), 3);
}

}  // namespace
