/*
 * Plays a fixed list of strokes and button presses on a painted figure and counts the pixels each
 * one changed. Start saves the texture and hands a tap or drag to the pointer, Feed plays it, and
 * Observe waits for the release and then for the paint to settle before Measure compares. Only one
 * gesture runs at a time, guarded by waiting_. Each gesture, skipped ones included, adds one entry
 * to changed_.
 */
#include "bot/PaintingBot.h"

#include <cstdio>

#include "bot/ScreenReader.h"
#include "platform/camera/Camera.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "platform/time/Time.h"

namespace Game::Bot {

namespace {

constexpr const char* kStickman = "Stickman";
// The stickman's mesh spans this many metres per unit of texture coordinate, centred on its object.
constexpr float kSide = 4.5f;
// Paint takes a moment to spread after the finger leaves.
constexpr double kSpreadWait = 0.7;

}  // namespace

PaintingBot::PaintingBot(std::uint64_t seed) : random_(seed) {
  gestures_ = {
      {nullptr, {0.49f, 0.66f}, {0.33f, 0.53f}},  // down the left arm
      {nullptr, {0.5f, 0.7f}, {0.5f, 0.48f}},     // down the body
      {nullptr, {0.52f, 0.44f}, {0.62f, 0.16f}},  // down the right leg
      {"SAVE", {}, {}},
      {nullptr, {0.48f, 0.44f}, {0.38f, 0.16f}},  // down the left leg
      {"LOAD", {}, {}},                           // back to what was saved
  };
}

void PaintingBot::Feed(std::int64_t) {
  // Real time drives both the pointer and the waits below, so a changed time scale does not upset
  // the pacing.
  const float dt = Engine::Time::unscaledDeltaTime();
  clock_ += dt;
  pointer_.Feed(dt);
}

// Copies the bytes, because the texture goes on being painted while before_ must stay as it was. A
// missing object, renderer or texture gives an empty picture.
std::vector<std::uint8_t> PaintingBot::Picture() {
  const Engine::GameObject* go = Engine::GameObject::Find(kStickman);
  const auto* renderer = go ? go->GetComponent<Engine::MeshRenderer>() : nullptr;
  const auto texture = renderer ? renderer->material().GetTexture(Engine::MeshRenderer::kBaseMap) : nullptr;
  if (!texture) return {};
  return {texture->raw().begin(), texture->raw().end()};
}

void PaintingBot::Start(const Gesture& gesture) {
  before_ = Picture();
  released_ = false;
  // Set before the target is looked up, so each path that skips the gesture has to clear it again;
  // otherwise Observe would wait for a release that never comes.
  waiting_ = true;
  if (gesture.button) {
    const Screen screen = ScreenReader::Read();
    // The text is matched as a substring and the first match wins. The result points into the
    // local screen, so it is used before this block ends.
    const ScreenElement* button = screen.FindButton("", gesture.button);
    if (!button) {
      Engine::Log::Warning(std::string(kLinePrefix) + "no " + gesture.button + " button on screen; skipped");
      changed_.push_back(0);
      ++next_;
      waiting_ = false;
      return;
    }
    pointer_.Tap(button->Centre(), [this] { released_ = true; });
    return;
  }
  const Engine::GameObject* go = Engine::GameObject::Find(kStickman);
  const Engine::Camera* camera = Engine::Camera::main();
  if (!go || !camera) {
    Engine::Log::Warning(std::string(kLinePrefix) + "no " + (go ? "main camera" : kStickman) + " in the scene; stroke skipped");
    changed_.push_back(0);
    ++next_;
    waiting_ = false;
    return;
  }
  auto screen = [&](Engine::Vector2 uv) {
    // Texture coordinates become metres around the object's centre, with v running along z: (0.5,
    // 0.7) gives (0, 0, 0.9), since 0.2 * 4.5 is 0.9.
    const Engine::Vector3 local{(uv.x - 0.5f) * kSide, 0, (uv.y - 0.5f) * kSide};
    const Engine::Vector3 p = camera->WorldToScreenPoint(go->transform()->TransformPoint(local));
    return Engine::Vector2{p.x, p.y};
  };
  pointer_.Drag(screen(gesture.from), screen(gesture.to), [this] { released_ = true; });
}

void PaintingBot::Measure() {
  const std::vector<std::uint8_t> after = Picture();
  int changed = 0;
  // Steps four bytes per pixel and compares the first three, so a change in the fourth alone is
  // not counted. The bounds cover both pictures: if either is empty the count is 0.
  for (std::size_t i = 0; i + 3 < after.size() && i + 3 < before_.size(); i += 4)
    if (after[i] != before_[i] || after[i + 1] != before_[i + 1] || after[i + 2] != before_[i + 2]) ++changed;
  changed_.push_back(changed);
  const Gesture& g = gestures_[next_];
  char line[160];
  if (g.button)
    std::snprintf(line, sizeof line, "%s%s pressed, %d pixels changed", kLinePrefix, g.button, changed);
  else
    std::snprintf(line, sizeof line, "%sstroke %zu changed %d pixels", kLinePrefix, next_ + 1, changed);
  Engine::Log::Info(line);
  ++next_;
  waiting_ = false;
  // The pause runs from the measurement, not from the release, so it comes on top of the wait for
  // spreading paint.
  nextActionAt_ = clock_ + random_.Range(0.3f, 0.6f);
}

void PaintingBot::Observe(std::int64_t) {
  if (waiting_) {
    if (released_ && !pointer_.Busy()) {
      // Zero means no measurement is due yet. The first Observe after the release sets the time:
      // seen at 5.0, the picture is compared at the first Observe from 5.7 on. It goes back to
      // zero before Measure, or the next gesture would be measured without its wait.
      if (measureAt_ == 0) measureAt_ = clock_ + kSpreadWait;
      if (clock_ >= measureAt_) {
        measureAt_ = 0;
        Measure();
      }
    }
    return;
  }
  if (next_ < gestures_.size() && clock_ >= nextActionAt_) Start(gestures_[next_]);
}

void PaintingBot::Finish() {
  int total = 0;
  // Sums over gestures, so a pixel painted and later restored counts both times.
  for (int c : changed_) total += c;
  char line[160];
  std::snprintf(line, sizeof line, "%s%zu of %zu gestures, %d pixels changed in all", kLinePrefix, changed_.size(),
                gestures_.size(), total);
  Engine::Log::Info(line);
}

}  // namespace Game::Bot
