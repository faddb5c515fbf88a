// The noise module: seeded and repeatable, scaled by its gains, applied to the output pose only.
#include <cmath>

#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraNoise.h"
#include "platform/camera/PerlinNoise.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/object/GameObject.h"
#include "support/EngineFixture.h"
#include "support/MathExpect.h"

using namespace Engine;
using Engine::Testing::ExpectNear;

namespace {

using Noise = EngineTest::EngineFixture;

// Checks the noise function alone first, then its effect on a virtual camera. MakeRig puts a
// VirtualCamera and a CameraNoise on one object at (1, 2, 3), Step runs frames, and the tests read
// the shaken pose from the camera's State and the resting one from its transform. Rigs that are to
// be compared get their seed, profile and gain before the first step, so they stay in time with
// each other.
TEST(PerlinNoiseTest, SeededSmoothBoundedAndZeroOnTheLattice) {
  const PerlinNoise a(7), b(7), c(8);
  bool differs = false;
  float previous = a.Sample(0);
  for (int i = 0; i <= 4000; ++i) {
    const float x = i * 0.01f;
    const float v = a.Sample(x);
    EXPECT_EQ(v, b.Sample(x));
    EXPECT_LE(std::fabs(v), 1.0f);
    EXPECT_LT(std::fabs(v - previous), 0.05f) << "at " << x;  // no jumps between close samples
    previous = v;
    differs = differs || v != c.Sample(x);
  }
  EXPECT_TRUE(differs);
  for (int i = -3; i < 300; ++i) EXPECT_EQ(a.Sample(static_cast<float>(i)), 0.0f);
  EXPECT_EQ(a.Sample(NAN), 0.0f);
}

// Both pointers are borrowed from the same GameObject, so a Rig is valid only as long as that
// object lives.
struct Rig {
  VirtualCamera* camera;
  CameraNoise* noise;
};

Rig MakeRig(const char* name, std::uint32_t seed, float gain) {
  GameObject* go = GameObject::Create(name);
  go->transform()->set_position({1, 2, 3});
  Rig r{go->AddComponent<VirtualCamera>(), go->AddComponent<CameraNoise>()};
  r.noise->set_seed(seed);
  // The last argument is the base frequency, the rate at which noiseTime runs: at 2.0, one second
  // adds 2.
  r.noise->SetProfile({0.5f, 0.5f, 0.2f}, {2, 2, 1}, 2.0f);
  r.noise->set_amplitudeGain(gain);
  return r;
}

TEST_F(Noise, TheAmplitudeGainScalesTheOffsetOfTheOutputPoseOnly) {
  Rig still = MakeRig("Still", 3, 0);
  Rig once = MakeRig("Once", 3, 1);
  Rig twice = MakeRig("Twice", 3, 2);
  Rig other = MakeRig("Other", 4, 1);
  // Collected over all frames, because the noise passes through zero and a single frame could show
  // no offset or no difference.
  bool moved = false, seedsDiffer = false;
  for (int frame = 0; frame < 120; ++frame) {
    Step();
    ExpectNear(still.camera->State().position, {1, 2, 3}, 0);
    const Vector3 d1 = once.camera->State().position - Vector3{1, 2, 3};
    const Vector3 d2 = twice.camera->State().position - Vector3{1, 2, 3};
    // With the same seed and time both rigs sample the same noise, so doubling the gain doubles
    // the offset.
    ExpectNear(d2, d1 * 2, 1e-5f);
    ExpectNear(once.camera->transform()->position(), {1, 2, 3}, 0);  // the transform stays put
    moved = moved || d1.magnitude() > 0.05f;
    seedsDiffer = seedsDiffer || other.camera->State().position != once.camera->State().position;
  }
  EXPECT_TRUE(moved);
  EXPECT_TRUE(seedsDiffer);
}

TEST_F(Noise, TheFrequencyGainSpeedsTheNoiseUpAndDisablingStopsIt) {
  Rig normal = MakeRig("Normal", 5, 1);
  Rig fast = MakeRig("Fast", 5, 1);
  fast.noise->set_frequencyGain(3);
  Step(30);
  // 30 frames of 1/60 s at frequency 2 give 1.0; the gain of 3 brings the fast rig to 3.0.
  EXPECT_NEAR(normal.noise->noiseTime(), 30 * 2.0 / 60, 1e-5);
  EXPECT_NEAR(fast.noise->noiseTime(), 3 * normal.noise->noiseTime(), 1e-5);
  fast.noise->set_enabled(false);
  Step();
  // One step after disabling, the offset is gone completely rather than fading out.
  ExpectNear(fast.camera->State().position, {1, 2, 3}, 0);
}

TEST_F(Noise, TwoRunsOfTheSameSeedShakeTheSame) {
  std::vector<Vector3> first;
  for (int run = 0; run < 2; ++run) {
    // A fresh runtime lets the second run begin from the same state as the first, so positions can
    // be compared exactly, frame by frame.
    if (run == 1) StartRuntime(Fixtures("engine"));
    Rig rig = MakeRig("Shaken", 11, 1);
    for (int frame = 0; frame < 60; ++frame) {
      Step();
      if (run == 0) first.push_back(rig.camera->State().position);
      else EXPECT_EQ(rig.camera->State().position, first[static_cast<std::size_t>(frame)]);
    }
  }
}

}  // namespace
