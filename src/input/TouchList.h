#pragma once
// This frame's touches as the touch components read them: each with its phase, its position
// as a screen point (pixels, z 0) and its index in the engine's list, in list order.
// Main thread, with a live context.
#include "platform/input/Input.h"
#include "platform/math/Vector.h"

namespace Project::Input {

class TouchList {
 public:
  // visit(TouchPhase phase, Vector3 position, int index), once per touch.
  template <class Visit>
  static void Walk(Visit&& visit) {
    const int count = Engine::Input::touchCount();
    for (int i = 0; i < count; ++i) {
      const Engine::Touch touch = Engine::Input::GetTouch(i);
      visit(touch.phase, Engine::Vector3(touch.position.x, touch.position.y, 0), i);
    }
  }
};

}  // namespace Project::Input
