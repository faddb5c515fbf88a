// The committed fighting clips are the clip author's output, byte for byte; each is a state of
// the stickman's animator, loads without a content error, and poses the stickman's own
// skeleton as its name says: a stance with the fists up and both feet on the floor, punches
// that reach forward, kicks that rise, moves that grow with their band.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/AnimatorController.h"
#include "platform/log/Log.h"
#include "support/ContextFixture.h"
#include "support/Process.h"
#include "support/ScratchFolder.h"

namespace Engine {
namespace {

const std::filesystem::path kAssets = COMBOFORGE_ASSETS_DIR;

// The first test compares the number of authored files with this list's size, so a clip added to
// the author must be added here too.
const std::vector<std::string> kClips = {"FightIdle", "Victory",  "HitHead",  "HitBody",   "HitLow",
                                         "Strike1",   "Strike2",  "Strike3",  "Kick1",     "Kick2",
                                         "Kick3",     "Special1", "Special2", "Special3",  "EnemyJab",
                                         "EnemyHook", "EnemyKick"};

// Maps each file's name without extension to its raw bytes. Subfolders are not entered, and a
// missing folder throws.
std::map<std::string, std::string> JsonFiles(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    files[entry.path().stem().string()] = bytes.str();
  }
  return files;
}

TEST(ClipGen, RegeneratesTheCommittedClipsByteForByte) {
  Testing::ScratchFolder out;
  const auto run = Testing::RunProcess(std::string(CLIPGEN_EXE) + " " + (out.Path() / "clips").string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto made = JsonFiles(out.Path() / "clips");
  const auto committed = JsonFiles(kAssets / "clips");
  // Equal counts plus every name present mean that the authored set is exactly kClips, with no
  // extra file.
  EXPECT_EQ(made.size(), kClips.size());
  for (const std::string& name : kClips) EXPECT_TRUE(made.count(name)) << name << " is not authored";
  // The walk goes from authored to committed, so a committed clip that the author does not make
  // passes unnoticed here.
  for (const auto& [name, bytes] : made) {
    auto it = committed.find(name);
    ASSERT_NE(it, committed.end()) << name << " is authored but not committed under assets/clips";
    EXPECT_TRUE(it->second == bytes) << name << " differs from the author's output; run clipgen assets/clips";
  }
}

// The stickman's skeleton from its template: each bone's rest offset from its parent.
struct Bone {
  // Names joined with '/', starting below the template's root, which is the form the clips use to
  // name their bones.
  std::string path;
  // Index into the same vector, or -1 for a direct child of the root. It is always lower than the
  // bone's own index.
  int parent;
  Vector3 rest;
};

std::vector<Bone> Skeleton() {
  std::ifstream in(kAssets / "templates" / "Stickman.json");
  const nlohmann::json tpl = nlohmann::json::parse(in);
  std::vector<Bone> bones;
  // Depth first, parent before children: PoseAt makes a single forward pass and needs the parent's
  // result ready. The lambda receives itself as `self` because it has no name to call itself by.
  auto walk = [&](auto& self, const nlohmann::json& node, int parent, const std::string& prefix) -> void {
    const std::string path = prefix.empty() ? node["name"].get<std::string>() : prefix + "/" + node["name"].get<std::string>();
    const auto& p = node["position"];
    bones.push_back({path, parent, {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()}});
    // Taken before the recursion, while this bone is still the last element.
    const int me = static_cast<int>(bones.size()) - 1;
    for (const auto& child : node.value("children", nlohmann::json::array())) self(self, child, me, path);
  };
  // The root itself is left out, so positions come out relative to it.
  for (const auto& child : tpl["root"]["children"]) walk(walk, child, -1, "");
  return bones;
}

// Where every bone is at time t of the clip, in the figure's space (facing +z, feet at y 0).
std::map<std::string, Vector3> PoseAt(const AnimationClip& clip, const std::vector<Bone>& skeleton, float t) {
  std::vector<Vector3> position(skeleton.size());
  std::vector<Quaternion> rotation(skeleton.size());
  std::map<std::string, Vector3> out;
  for (std::size_t i = 0; i < skeleton.size(); ++i) {
    const Bone& b = skeleton[i];
    Vector3 local = b.rest;
    // A bone without curves keeps its rest offset and no turn; a clip may also drive only one of
    // the two.
    Quaternion turn = Quaternion::identity();
    for (const auto& curves : clip.bones()) {
      if (curves.path != b.path) continue;
      if (!curves.position.empty()) local = AnimationClip::Sample(curves.position, t);
      if (!curves.rotation.empty()) turn = AnimationClip::Sample(curves.rotation, t);
    }
    if (b.parent < 0) {
      position[i] = local;
      rotation[i] = turn;
    } else {
      const auto p = static_cast<std::size_t>(b.parent);
      // The parent's accumulated turn swings the child's offset. With the parent at (0, 1, 0)
      // after a half turn about z, an offset of (0, 0.5, 0) puts the child at (0, 0.5, 0).
      position[i] = position[p] + rotation[p] * local;
      rotation[i] = rotation[p] * turn;
    }
    // Keyed by the last path segment, so "A/B/Head" becomes "Head" and a path without a slash
    // stays whole. Two bones with the same last name would overwrite each other.
    out[b.path.substr(b.path.rfind('/') + 1)] = position[i];
  }
  return out;
}

class FightingClips : public Testing::ContextFixture {
 protected:
  // The root must be set before a test asks for a clip or controller, since the library looks them
  // up under it.
  void SetUp() override { engine.context.animation->library().SetRoot(kAssets); }
  const AnimationClip* Clip(const std::string& name) { return engine.context.animation->library().Clip(name); }

  // The highest value of `measure` over the clip, sampled every 10 ms.
  template <typename F>
  float Peak(const AnimationClip& clip, F measure) {
    float best = -1e9f;
    // The small slack keeps rounding in the repeated additions from dropping the last sample: a
    // 0.4 s clip is measured at 41 times, both ends included. A length that is no multiple of 10
    // ms ends between samples.
    for (float t = 0; t <= clip.length() + 1e-4f; t += 0.01f) best = std::max(best, measure(PoseAt(clip, skeleton, t)));
    return best;
  }
  // Read from the template again for each test, as every test gets a new fixture object.
  std::vector<Bone> skeleton = Skeleton();
};

TEST_F(FightingClips, EveryClipIsAStateOfTheStickmansAnimatorAndLoadsCleanly) {
  // Created before the first lookup, so that messages from loading the controller and clips are
  // captured.
  LogCapture log;
  const AnimatorController* controller = engine.context.animation->library().Controller("Stickman");
  ASSERT_NE(controller, nullptr);
  for (const std::string& name : kClips) {
    const int state = controller->FindState(name);
    ASSERT_GE(state, 0) << name << " is no state of the animator";
    // Compares pointers: the state must hold the very clip object that the library hands out for
    // this name.
    EXPECT_EQ(controller->states()[static_cast<std::size_t>(state)].clip, Clip(name)) << name;
    // Every bone a clip names is a bone of the stickman.
    for (const auto& curves : Clip(name)->bones())
      EXPECT_TRUE(std::any_of(skeleton.begin(), skeleton.end(), [&](const Bone& b) { return b.path == curves.path; }))
          << name << " names " << curves.path;
  }
  // Warnings fail the test just as errors do, each reported with its own text.
  for (LogLevel level : {LogLevel::Warning, LogLevel::Error})
    for (const std::string& line : log.Texts(level)) ADD_FAILURE() << line;
}

TEST_F(FightingClips, TheStanceKeepsTheFistsUpAndTheFeetOnTheFloor) {
  for (const char* name : {"FightIdle", "HitHead", "HitBody", "Strike1", "Kick1", "Special3", "EnemyHook"}) {
    SCOPED_TRACE(name);
    const AnimationClip* clip = Clip(name);
    ASSERT_NE(clip, nullptr);
    // Only the two ends must be in the stance. In between, a kick lifts its foot far above the
    // 0.12 limit.
    for (float t : {0.0f, clip->length()}) {
      const auto pose = PoseAt(*clip, skeleton, t);
      EXPECT_GT(pose.at("HandL").y, 1.2f) << "t " << t;
      EXPECT_GT(pose.at("HandR").y, 1.2f) << "t " << t;
      for (const char* foot : {"FootL", "FootR"}) {
        EXPECT_GT(pose.at(foot).y, 0.0f) << foot << " at t " << t;
        EXPECT_LT(pose.at(foot).y, 0.12f) << foot << " at t " << t;
      }
    }
  }
  const AnimationClip* idle = Clip("FightIdle");
  EXPECT_TRUE(idle->isLooping());
  // Peak finds a maximum, so the minimum is taken by negating twice: lower-foot heights of 0.05,
  // 0.03 and 0.04 give a peak of -0.03, hence 0.03.
  const float lowestFoot = -Peak(*idle, [](const auto& p) { return -std::min(p.at("FootL").y, p.at("FootR").y); });
  EXPECT_GT(lowestFoot, 0.0f) << "the breathing stance never pushes a foot through the floor";
}

TEST_F(FightingClips, PunchesReachForwardKicksRiseAndBiggerBandsLastLonger) {
  struct Case {
    const char* name;
    const char* limb;
    float reach;  // how far forward the striking end gets, at least
    float height;  // and how high, at least
  } cases[] = {
      {"Strike1", "HandR", 0.6f, 1.2f}, {"Strike2", "HandL", 0.6f, 1.2f}, {"Strike3", "HandR", 0.6f, 1.2f},
      {"Kick1", "FootR", 0.75f, 0.65f}, {"Kick2", "FootR", 0.5f, 0.8f},   {"Kick3", "FootR", 0.7f, 0.9f},
      {"Special1", "HandL", 0.6f, 1.1f}, {"Special2", "HandR", 0.7f, 1.3f}, {"Special3", "HandR", 0.6f, 1.6f},
      {"EnemyJab", "HandL", 0.6f, 1.2f}, {"EnemyHook", "HandR", 0.45f, 1.2f}, {"EnemyKick", "FootR", 0.75f, 0.65f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AnimationClip* clip = Clip(c.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_FALSE(clip->isLooping());
    EXPECT_GE(clip->length(), 0.4f);
    EXPECT_LE(clip->length(), 1.5f);
    // Where the same limb is in the idle stance, as the baseline for the forward travel.
    const float rest = PoseAt(*Clip("FightIdle"), skeleton, 0).at(c.limb).z;
    // Stricter than the next check only when the limb already rests more than 0.3 forward: a rest
    // of 0.4 with a reach of 0.6 demands 0.7. A limb resting behind the origin counts as 0, so it
    // does not lower the bar.
    EXPECT_GT(Peak(*clip, [&](const auto& p) { return p.at(c.limb).z; }), std::max(rest, 0.0f) + c.reach - 0.3f);
    EXPECT_GT(Peak(*clip, [&](const auto& p) { return p.at(c.limb).z; }), c.reach);
    // Height and reach are separate peaks and need not fall at the same moment.
    EXPECT_GT(Peak(*clip, [&](const auto& p) { return p.at(c.limb).y; }), c.height);
  }
  // Compares neighbouring bands, 1 with 2 and 2 with 3. Equal lengths fail.
  for (const char* chain : {"Strike", "Kick", "Special"})
    for (int band = 1; band < 3; ++band) {
      const std::string low = chain + std::to_string(band), high = chain + std::to_string(band + 1);
      EXPECT_LT(Clip(low)->length(), Clip(high)->length()) << high << " is no longer than " << low;
    }
}

TEST_F(FightingClips, AHitReactionGivesWayAtOnceAndComesBackToTheStance) {
  for (const char* name : {"HitHead", "HitBody", "HitLow"}) {
    SCOPED_TRACE(name);
    const AnimationClip* clip = Clip(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_LE(clip->length(), 0.8f);
    const auto start = PoseAt(*clip, skeleton, 0), end = PoseAt(*clip, skeleton, clip->length());
    const auto guard = PoseAt(*Clip("FightIdle"), skeleton, 0);
    float moved = 0;
    // Measures the head's distance from its own first pose, not from the guard, so a clip that
    // merely starts elsewhere gains nothing.
    for (float t = 0; t < 0.2f; t += 0.01f)
      moved = std::max(moved, Vector3::Distance(PoseAt(*clip, skeleton, t).at("Head"), start.at("Head")));
    EXPECT_GT(moved, 0.08f) << "the head is thrown within 0.2 s";
    // The last pose must lie within 0.01 of the idle clip's first one, so going back to the stance
    // shows no jump.
    for (const char* bone : {"Head", "HandL", "HandR", "FootL", "FootR"})
      EXPECT_LT(Vector3::Distance(end.at(bone), guard.at(bone)), 0.01f) << bone;
  }
}

}  // namespace
}  // namespace Engine
