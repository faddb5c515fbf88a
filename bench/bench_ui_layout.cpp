// A frame of a game interface's UI: the canvas's and event system's per-frame steps, the layout
// groups' checks and the labels' reads (as a renderer reads them), on a canvas of about 150
// elements at 12 slots: a grid of slots, each with four images and a label, three rows of
// icons with labels under horizontal groups, and a column of texts. Prints:
//  - a frame in which nothing changed against one in which every group and every label
//    changed (target <= 0.1: layout is incremental);
//  - RaycastAll at a point over the grid against the unchanged frame (no target; the time is
//    printed too).
// Sizes 12 and 48 slots show the ratios hold as the board grows.
#include <cstdio>
#include <string>
#include <vector>

#include "BenchContext.h"
#include "RatioReporter.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/RectTransform.h"
#include "platform/object/World.h"
#include "platform/text/TextLabel.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"

namespace {

using namespace Engine;
using namespace Engine::UI;

RectTransform* Element(Transform* parent, const char* name, Vector2 size) {
  GameObject* go = GameObject::Create(name);
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetParent(parent, false);
  rt->set_sizeDelta(size);
  return rt;
}

TextLabel* Label(Transform* parent, const std::string& text) {
  RectTransform* rt = Element(parent, "Label", {120, 30});
  auto* label = rt->gameObject()->AddComponent<TextLabel>();
  label->set_text(text);
  label->set_fontSize(24);
  return label;
}

struct Interface {
  explicit Interface(int slots) {
    GameObject* root = GameObject::Create("UICMain");
    root->AddComponent<CanvasScaler>();
    canvas = root->AddComponent<Canvas>();
    system = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    Transform* top = root->transform();

    RectTransform* board = Element(top, "Board", {1000, 1000});
    board->set_anchoredPosition({0, -300});
    auto* grid = board->gameObject()->AddComponent<GridLayoutGroup>();
    grid->set_cellSize({220, 220});
    grid->set_spacing({10, 10});
    grid->set_constraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->set_constraintCount(4);
    grid->set_childAlignment(TextAnchor::MiddleCenter);
    groups.push_back(grid);
    for (int s = 0; s < slots; ++s) {
      RectTransform* slot = Element(board, "UIBSlot", {220, 220});
      slot->gameObject()->AddComponent<Image>();
      for (int i = 0; i < 4; ++i) Element(slot, "UIIPart", {200, 200})->gameObject()->AddComponent<Image>();
      labels.push_back(Label(slot, "Lv" + std::to_string(s % 9 + 1)));
    }
    for (int r = 0; r < 3; ++r) {
      RectTransform* row = Element(top, "Row", {1000, 100});
      row->set_anchoredPosition({0, 500.0f + 120 * r});
      auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
      group->set_spacing(8);
      group->set_childAlignment(TextAnchor::MiddleCenter);
      groups.push_back(group);
      for (int i = 0; i < 5; ++i) {
        Element(row, "UIIIcon", {90, 90})->gameObject()->AddComponent<Image>();
        labels.push_back(Label(row, std::to_string(100 * (i + 1))));
      }
    }
    for (int t = 0; t < 10; ++t) labels.push_back(Label(top, "LEVEL : " + std::to_string(t)));
    world().RunStarts();
    Frame();
  }

  static World& world() { return *World::Current(); }

  // One frame of the UI's own work.
  void Frame() {
    Input::BeginFrame();
    world().RunPhase(FramePhase::Update);
    world().RunPhase(FramePhase::LateUpdate);
    for (TextLabel* label : labels) benchmark::DoNotOptimize(label->textInfo().characterCount);
  }

  // Every group and every label changed, as when a level starts and the whole interface moves.
  void ChangeEverything() {
    ++generation;
    for (LayoutGroup* group : groups) group->set_padding({float(generation % 2), 0, 0, 0});
    for (std::size_t i = 0; i < labels.size(); ++i)
      labels[i]->set_text((generation % 2 ? "Lv" : "LEVEL ") + std::to_string(i));
  }

  Canvas* canvas = nullptr;
  EventSystem* system = nullptr;
  std::vector<LayoutGroup*> groups;
  std::vector<TextLabel*> labels;
  int generation = 0;
};

void BM_FrameNothingChanged(benchmark::State& state) {
  Bench::BenchContext engine;
  Interface ui(static_cast<int>(state.range(0)));
  for (auto _ : state) ui.Frame();
}

void BM_FrameEverythingChanged(benchmark::State& state) {
  Bench::BenchContext engine;
  Interface ui(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    ui.ChangeEverything();
    ui.Frame();
  }
}

void BM_RaycastAllOverTheGrid(benchmark::State& state) {
  Bench::BenchContext engine;
  Interface ui(static_cast<int>(state.range(0)));
  PointerEventData data;
  // Over a slot of the grid's top row, its images and its label.
  data.position = {200, 400};
  std::vector<RaycastResult> hits;
  ui.system->RaycastAll(data, hits);
  if (hits.empty()) state.SkipWithError("the point is over no element");
  for (auto _ : state) {
    ui.system->RaycastAll(data, hits);
    benchmark::DoNotOptimize(hits.data());
  }
}

BENCHMARK(BM_FrameNothingChanged)->Arg(12)->Arg(48)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameEverythingChanged)->Arg(12)->Arg(48)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RaycastAllOverTheGrid)->Arg(12)->Arg(48)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  Engine::Log::SetConsole(false);
  return Bench::RunAndReport(argc, argv, [](const Bench::RatioReporter& r) {
    for (const char* size : {"12", "48"}) {
      const std::string n = size;
      r.PrintRatio("UI frame nothing changed / everything changed, " + n + " slots",
                   "BM_FrameNothingChanged/" + n, "BM_FrameEverythingChanged/" + n, n == "12" ? 0.1 : 0);
      r.PrintRatio("RaycastAll over the grid / UI frame nothing changed, " + n + " slots",
                   "BM_RaycastAllOverTheGrid/" + n, "BM_FrameNothingChanged/" + n, 0);
      for (const char* name : {"BM_FrameNothingChanged/", "BM_FrameEverythingChanged/", "BM_RaycastAllOverTheGrid/"})
        if (auto it = r.times.find(name + n); it != r.times.end())
          std::printf("time %s%s = %.2f us\n", name, size, it->second);
    }
  });
}
