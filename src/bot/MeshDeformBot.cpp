/*
 * Plays a fixed list of presses and strokes on two grids and reports how far each one raised the
 * mesh. Feed advances the clock and the pointer; Observe either starts the next gesture or, once
 * the button is up, measures the last one. Start and Measure are a pair: the vertices saved in
 * before_ by the first are compared by the second. The flag waiting_ keeps gestures from
 * overlapping, and next_ moves on whether a gesture was played or skipped.
 */
#include "bot/MeshDeformBot.h"

#include <algorithm>
#include <cstdio>

#include "platform/camera/Camera.h"
#include "platform/log/Log.h"
#include "platform/mesh/MeshFilter.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/time/Time.h"

namespace Game::Bot {

namespace {

constexpr const char* kFingerGrid = "FingerGrid";
constexpr const char* kFillGrid = "FillGrid";

// Heights differ from the start of the gesture by more than float noise.
constexpr float kRaised = 1e-4f;

}  // namespace

// The y of each point is 0, the grid's own plane before the transform. Where both ends are equal,
// the drag's curve collapses to one point, so the hand holds still for the whole travel time.
MeshDeformBot::MeshDeformBot(std::uint64_t seed) : random_(seed) {
  // The finger grid is a unit square; the filled grid spans 3.2 x about 2.
  gestures_ = {
      {kFingerGrid, {-0.22f, 0, 0.18f}, {-0.22f, 0, 0.18f}},
      {kFingerGrid, {0.24f, 0, 0.05f}, {0.24f, 0, 0.05f}},
      {kFingerGrid, {-0.36f, 0, -0.28f}, {0.36f, 0, -0.22f}},
      {kFillGrid, {-1.3f, 0, -0.65f}, {1.25f, 0, 0.55f}},
      {kFillGrid, {-1.2f, 0, 0.7f}, {0.95f, 0, -0.75f}},
  };
}

void MeshDeformBot::Feed(std::int64_t) {
  // Unscaled time keeps the hand moving at a person's pace when the game's time scale is changed
  // or zero.
  const float dt = Engine::Time::unscaledDeltaTime();
  clock_ += dt;
  pointer_.Feed(dt);
}

// Returns a copy, which Start relies on: a reference would show the deformed mesh and leave
// nothing to compare with.
std::vector<Engine::Vector3> MeshDeformBot::VerticesOf(const char* grid) {
  const Engine::GameObject* go = Engine::GameObject::Find(grid);
  const Engine::MeshFilter* filter = go ? go->GetComponent<Engine::MeshFilter>() : nullptr;
  if (!filter || !filter->sharedMesh()) return {};
  return filter->sharedMesh()->vertices;
}

// A skipped gesture still adds an empty result, so results_ stays in step with gestures_. It
// leaves waiting_ false, and the next gesture can start on the following Observe.
void MeshDeformBot::Start(const Gesture& gesture) {
  const Engine::GameObject* go = Engine::GameObject::Find(gesture.grid);
  const Engine::Camera* camera = Engine::Camera::main();
  if (!go || !camera) {
    Engine::Log::Warning(std::string(kLinePrefix) + "no " + (go ? "main camera" : gesture.grid) +
                         " in the scene; gesture skipped");
    results_.push_back({});
    ++next_;
    return;
  }
  // Both ends are projected once, at the start; a camera or grid that moves during the stroke is
  // not followed.
  auto screen = [&](Engine::Vector3 local) {
    const Engine::Vector3 p = camera->WorldToScreenPoint(go->transform()->TransformPoint(local));
    return Engine::Vector2{p.x, p.y};
  };
  before_ = VerticesOf(gesture.grid);
  waiting_ = true;
  released_ = false;
  pointer_.Drag(screen(gesture.from), screen(gesture.to), [this] { released_ = true; });
}

void MeshDeformBot::Measure() {
  const Gesture& g = gestures_[next_];
  const std::vector<Engine::Vector3> after = VerticesOf(g.grid);
  Result r;
  // A vertex counts as raised only past the noise margin: from 0.1, a height of 0.10005 does not
  // count and 0.1002 does. The highest value starts at 0, so a grid wholly below its plane reports
  // 0.
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (i < before_.size() && after[i].y > before_[i].y + kRaised) ++r.raised;
    r.highest = std::max(r.highest, after[i].y);
  }
  results_.push_back(r);
  const bool hold = g.from.x == g.to.x && g.from.z == g.to.z;
  char line[200];
  std::snprintf(line, sizeof line, "%sstroke %zu (%s) on %s raised %d vertices, highest %.2f", kLinePrefix, next_ + 1,
                hold ? "hold" : "drag", g.grid, r.raised, static_cast<double>(r.highest));
  Engine::Log::Info(line);
  ++next_;
  waiting_ = false;
}

void MeshDeformBot::Observe(std::int64_t) {
  if (waiting_) {
    // The release's frame has run the grids' updates: what changed is in their meshes now.
    if (released_ && !pointer_.Busy()) {
      // Measure advances next_ and clears waiting_, so the pause set after it is for the next
      // gesture.
      Measure();
      nextActionAt_ = clock_ + random_.Range(0.3f, 0.7f);
    }
    return;
  }
  if (next_ < gestures_.size() && clock_ >= nextActionAt_) Start(gestures_[next_]);
}

void MeshDeformBot::Finish() {
  int raised = 0;
  // A vertex lifted by two strokes is counted twice here; the heights below are read afresh from
  // the meshes as they stand at the end.
  for (const Result& r : results_) raised += r.raised;
  float finger = 0, fill = 0;
  for (const Engine::Vector3& v : VerticesOf(kFingerGrid)) finger = std::max(finger, v.y);
  for (const Engine::Vector3& v : VerticesOf(kFillGrid)) fill = std::max(fill, v.y);
  char line[200];
  std::snprintf(line, sizeof line, "%s%zu of %zu strokes, %d vertex raises; highest on %s %.2f, on %s %.2f", kLinePrefix,
                results_.size(), gestures_.size(), raised, kFingerGrid, static_cast<double>(finger), kFillGrid,
                static_cast<double>(fill));
  Engine::Log::Info(line);
}

}  // namespace Game::Bot
