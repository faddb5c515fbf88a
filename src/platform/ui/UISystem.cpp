/*
 * Takes canvases and event systems out of the lists, keeping the order of those that remain.
 */
#include "platform/ui/UISystem.h"

#include <algorithm>

namespace Engine {

void UISystem::RemoveCanvas(Canvas* canvas) {
  std::erase_if(canvases_, [canvas](const CanvasEntry& e) { return e.canvas == canvas; });
}

void UISystem::RemoveEventSystem(UI::EventSystem* system) { std::erase(eventSystems_, system); }

}  // namespace Engine
