#pragma once
// The UI state of one engine run: the enabled canvases in the order they were enabled (the
// event system's ray cast walks them) and the enabled event systems (the last is current).
#include <cstdint>
#include <vector>

namespace Engine {

class Canvas;

namespace UI {
class EventSystem;
}

class UISystem {
 public:
  struct CanvasEntry {
    Canvas* canvas;
    std::uint64_t enabledAt;  // later enabled canvases are in front of equal sorting orders
  };
  void AddCanvas(Canvas* canvas) { canvases_.push_back({canvas, ++sequence_}); }
  void RemoveCanvas(Canvas* canvas);
  const std::vector<CanvasEntry>& canvases() const { return canvases_; }

  void AddEventSystem(UI::EventSystem* system) { eventSystems_.push_back(system); }
  void RemoveEventSystem(UI::EventSystem* system);
  UI::EventSystem* currentEventSystem() const { return eventSystems_.empty() ? nullptr : eventSystems_.back(); }

 private:
  std::vector<CanvasEntry> canvases_;
  std::vector<UI::EventSystem*> eventSystems_;
  std::uint64_t sequence_ = 0;
};

}  // namespace Engine
