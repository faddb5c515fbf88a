// One frame of N skeletons of 15 bones, each animator in a cross-fade between two looping
// clips of 30 keys per curve (position and rotation on every bone), so every frame samples
// both clips, blends them and poses the bones' transforms. The baseline does the same key
// look-ups (binary search), interpolations (lerp, normalised lerp) and blend on raw arrays
// and writes the result into arrays. Prints the ratio for 20 skeletons (goal: at most 2)
// and for 80.
#include "RatioReporter.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "BenchContext.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"

namespace {

using Engine::AnimationClip;
using Engine::Quaternion;
using Engine::Vector3;

constexpr int kBones = 15;
constexpr int kKeys = 30;
constexpr float kLength = 1.0f;
constexpr float kDt = 1.0f / 60.0f;

// Key k of bone b in clip c: deterministic, different per clip, bone and key.
Vector3 KeyPosition(int c, int b, int k) {
  return {0.1f * static_cast<float>(k % 7), 0.3f * static_cast<float>(b) + 0.01f * static_cast<float>(c), 0.05f * static_cast<float>(k)};
}
Quaternion KeyRotation(int c, int b, int k) {
  return Quaternion::Euler(3.0f * static_cast<float>(k), 10.0f * static_cast<float>(b + c), static_cast<float>(k * c));
}
float KeyTime(int k) { return kLength * static_cast<float>(k) / static_cast<float>(kKeys - 1); }

// Bone paths of a tree: a spine of 5, two arms of 3 from its top, two legs of 2 from its root.
std::vector<std::string> BonePaths() {
  std::vector<std::string> paths;
  std::string spine;
  for (int i = 0; i < 5; ++i) paths.push_back(spine += (i ? "/S" : "S") + std::to_string(i));
  const std::string top = paths.back();
  for (const char* side : {"L", "R"}) {
    std::string arm = top;
    for (int i = 0; i < 3; ++i) paths.push_back(arm += std::string("/A") + side + std::to_string(i));
  }
  for (const char* side : {"L", "R"}) {
    std::string leg = paths[0];
    for (int i = 0; i < 2; ++i) paths.push_back(leg += std::string("/G") + side + std::to_string(i));
  }
  return paths;  // 5 + 6 + 4 = 15
}

std::unique_ptr<AnimationClip> MakeClip(int c, const std::vector<std::string>& paths) {
  auto clip = std::make_unique<AnimationClip>("Clip" + std::to_string(c), kLength, true);
  for (int b = 0; b < kBones; ++b) {
    AnimationClip::BoneCurves& bone = clip->AddBone(paths[static_cast<std::size_t>(b)]);
    for (int k = 0; k < kKeys; ++k) {
      bone.position.times.push_back(KeyTime(k));
      bone.position.values.push_back(KeyPosition(c, b, k));
      bone.rotation.times.push_back(KeyTime(k));
      bone.rotation.values.push_back(KeyRotation(c, b, k).normalized());
    }
  }
  return clip;
}

void BM_Animators(benchmark::State& state) {
  const int skeletons = static_cast<int>(state.range(0));
  Bench::BenchContext engine;
  Engine::AnimationSystem& animation = *engine.context.animation;
  const std::vector<std::string> paths = BonePaths();
  auto controller = std::make_unique<Engine::AnimatorController>("Fighter");
  controller->AddState("Clip0", animation.library().Add(MakeClip(0, paths)), 1, true);
  controller->AddState("Clip1", animation.library().Add(MakeClip(1, paths)), 1, true);
  const Engine::AnimatorController* fighter = animation.library().Add(std::move(controller));
  std::vector<Engine::Transform*> bones;
  for (int s = 0; s < skeletons; ++s) {
    Engine::GameObject* root = Engine::GameObject::Create("Skeleton");
    for (const std::string& path : paths) {
      const std::size_t slash = path.rfind('/');
      Engine::Transform* parent = slash == std::string::npos ? root->transform() : root->transform()->Find(path.substr(0, slash));
      Engine::GameObject* bone = Engine::GameObject::Create(path.substr(slash == std::string::npos ? 0 : slash + 1));
      bone->transform()->SetParent(parent, false);
      bones.push_back(bone->transform());
    }
    Engine::Animator* animator = root->AddComponent<Engine::Animator>();
    animator->set_runtimeAnimatorController(fighter);
    animator->Play("Clip0");
    animation.Evaluate(0.01f * static_cast<float>(s));  // skeletons out of step
    animator->CrossFade("Clip1", 1e6f);                 // blends for the whole run
  }
  for (auto _ : state) {
    animation.Evaluate(kDt);
    benchmark::DoNotOptimize(bones.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * skeletons * kBones);
}

// The same work by hand: per skeleton two clip times, per bone and clip a binary search and
// an interpolation of position and rotation, then the blend, into raw arrays.
void BM_RawArrays(benchmark::State& state) {
  const int skeletons = static_cast<int>(state.range(0));
  std::vector<float> times(kKeys);
  for (int k = 0; k < kKeys; ++k) times[static_cast<std::size_t>(k)] = KeyTime(k);
  std::vector<Vector3> positions[2];
  std::vector<Quaternion> rotations[2];
  for (int c = 0; c < 2; ++c)
    for (int b = 0; b < kBones; ++b)
      for (int k = 0; k < kKeys; ++k) {
        positions[c].push_back(KeyPosition(c, b, k));
        rotations[c].push_back(KeyRotation(c, b, k).normalized());
      }
  struct Skeleton {
    float time[2];
    float fade, fadeLength;
  };
  std::vector<Skeleton> rigs;
  for (int s = 0; s < skeletons; ++s) rigs.push_back({{0.01f * static_cast<float>(s), 0}, 0, 1e6f});
  std::vector<Vector3> outPositions(static_cast<std::size_t>(skeletons * kBones));
  std::vector<Quaternion> outRotations(outPositions.size());
  for (auto _ : state) {
    for (int s = 0; s < skeletons; ++s) {
      Skeleton& rig = rigs[static_cast<std::size_t>(s)];
      rig.time[0] += kDt;
      rig.time[1] += kDt;
      rig.fade += kDt;
      const float w = std::clamp(rig.fade / rig.fadeLength, 0.0f, 1.0f);
      std::size_t key[2];
      float frac[2];
      for (int c = 0; c < 2; ++c) {
        const float t = std::fmod(rig.time[c], kLength);
        const auto at = std::upper_bound(times.begin(), times.end(), t) - times.begin();
        const std::size_t i = static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(at - 1, 0, kKeys - 2));
        key[c] = i;
        frac[c] = std::clamp((t - times[i]) / (times[i + 1] - times[i]), 0.0f, 1.0f);
      }
      for (int b = 0; b < kBones; ++b) {
        Vector3 p[2];
        Quaternion q[2];
        for (int c = 0; c < 2; ++c) {
          const std::size_t k = static_cast<std::size_t>(b * kKeys) + key[c];
          p[c] = Vector3::LerpUnclamped(positions[c][k], positions[c][k + 1], frac[c]);
          q[c] = AnimationClip::Nlerp(rotations[c][k], rotations[c][k + 1], frac[c]);
        }
        const std::size_t o = static_cast<std::size_t>(s * kBones + b);
        outPositions[o] = Vector3::LerpUnclamped(p[0], p[1], w);
        outRotations[o] = AnimationClip::Nlerp(q[0], q[1], w);
      }
    }
    benchmark::DoNotOptimize(outPositions.data());
    benchmark::DoNotOptimize(outRotations.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * skeletons * kBones);
}

constexpr int kSizes[] = {20, 80};

void Register() {
  for (int n : kSizes) {
    benchmark::RegisterBenchmark("BM_Animators", BM_Animators)->Arg(n)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_RawArrays", BM_RawArrays)->Arg(n)->Unit(benchmark::kMicrosecond);
  }
}

}  // namespace

int main(int argc, char** argv) {
  Register();
  return Bench::RunAndReport(argc, argv, [](const Bench::RatioReporter& r) {
    for (int n : kSizes) {
      const std::string arg = "/" + std::to_string(n);
      r.PrintRatio("animators / raw arrays (" + std::to_string(n) + " skeletons of 15 bones, cross-fading)",
                   "BM_Animators" + arg, "BM_RawArrays" + arg, n == 20 ? 2.0 : 0.0);
    }
  });
}
