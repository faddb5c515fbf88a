// A frame of the first level's whole interface: the canvases and their layout, the event
// system's ray cast under the finger, the merge board's update with its slots, tweens and
// routines, while a finger holds an item and drags it around over the board (the preview
// follows, the other slots pulse or grey). Against the same level's frame with the finger lifted and the board
// full. Prints the drag frame in microseconds (goal: at most 25) and the ratio of the two.
#include "LevelRun.h"
#include "RatioReporter.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "combat/CombatModule.h"
#include "core/CoreModule.h"
#include "flow/FlowModule.h"
#include "flow/GameManager.h"
#include "input/InputModule.h"
#include "merge/MergeBoard.h"
#include "merge/MergeModule.h"
#include "merge/game/MergeGameModule.h"
#include "platform/app/Runtime.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/RectTransform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "ui/game/UIGameModule.h"

namespace {

// Feeds the pointer from inside the frame, before the event system reads it.
class BenchFinger : public Engine::Behaviour {
 public:
  bool press = false, release = false, held = false;
  Engine::Vector2 at, around;
  int frame = 0;
  std::vector<Engine::UI::RaycastResult> hits;
  int ExecutionOrder() const override { return -2000; }

 protected:
  void Update() override {
    if (press) Engine::Input::FeedButton(0, true);
    if (release) Engine::Input::FeedButton(0, false);
    press = release = false;
    if (held) {
      // A slow circle of 40 px around the held slot: a drag in progress every frame.
      ++frame;
      const float a = static_cast<float>(frame) * 0.1f;
      const Engine::Vector2 p{around.x + 40 * std::cos(a), around.y + 40 * std::sin(a)};
      Engine::Input::FeedMove(p.x, p.y);
      // What lies under the finger, as the release will ask: the event system's ray cast.
      if (auto* events = Engine::UI::EventSystem::current()) {
        Engine::UI::PointerEventData data;
        data.position = p;
        events->RaycastAll(data, hits);
        benchmark::DoNotOptimize(hits.data());
      }
    }
  }
};

struct Level {
  Level() : run("cf-bench-level-ui-"), runtime(run.runtime.get()) {
    if (!run.full) return;
    finger = Engine::GameObject::Create("BenchFinger")->AddComponent<BenchFinger>();
    ready = Bench::LevelRun::BoardFull();
  }
  // Window pixels of slot 0's centre.
  static Engine::Vector2 SlotPixels() {
    auto* board = GameFramework::Merge::MergeBoard::Instance();
    auto* g = board->ListOfMergableItemButton().front()->GetComponent<Engine::UI::Graphic>();
    const Engine::Rect r = g->canvasRect();
    Engine::Canvas* c = g->canvas();
    return c->CanvasToScreenPoint({r.x + r.width / 2, r.y + r.height / 2});
  }
  void Hold(bool on) {
    if (on == holding) return;
    holding = on;
    if (on) {
      finger->around = SlotPixels();
      Engine::Input::FeedMove(finger->around.x, finger->around.y);
      finger->press = true;
      finger->held = true;
    } else {
      finger->held = false;
      finger->release = true;
    }
    runtime->Step(2);
  }

  Bench::LevelRun run;
  Engine::Runtime* runtime;
  BenchFinger* finger = nullptr;
  bool ready = false;
  bool holding = false;
};

Level& TheLevel() {
  static Level level;
  return level;
}

void BM_LevelFrameDragging(benchmark::State& state) {
  Level& level = TheLevel();
  if (!level.ready) {
    state.SkipWithError("the level's board did not fill");
    return;
  }
  level.Hold(true);
  if (!GameFramework::Merge::MergeBoard::Instance()->ListOfMergableItemButton().front()->IsSelected) {
    state.SkipWithError("the finger did not take the slot");
    return;
  }
  for (auto _ : state) level.runtime->Step();
}
BENCHMARK(BM_LevelFrameDragging)->Unit(benchmark::kMicrosecond);

void BM_LevelFrameIdle(benchmark::State& state) {
  Level& level = TheLevel();
  if (!level.ready) {
    state.SkipWithError("the level's board did not fill");
    return;
  }
  level.Hold(false);
  for (auto _ : state) level.runtime->Step();
}
BENCHMARK(BM_LevelFrameIdle)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return Bench::RunAndReport(argc, argv, [](const Bench::RatioReporter& r) {
    auto drag = r.times.find("BM_LevelFrameDragging");
    if (drag != r.times.end()) std::printf("level frame while dragging = %.2f us (target <= 25)\n", drag->second);
    r.PrintRatio("dragging / idle level frame", "BM_LevelFrameDragging", "BM_LevelFrameIdle", 0);
  });
}
