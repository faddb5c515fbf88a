#pragma once
// Pointer input as the game reads it: the mouse stands for the first finger. Edges (down,
// up) hold for the frame in which they happened; a press and a release inside one frame
// report down, held and up in that frame. Backends feed it through the Feed* calls in the
// input phase of the frame.
#include "platform/context/Context.h"
#include "platform/math/Vector.h"

namespace Engine {

// The pointer state of one context.
struct InputState {
  float x = 0, y = 0;
  bool held[3] = {};
  bool down[3] = {};
  bool up[3] = {};
  bool releasedWhileDown[3] = {};
};

class Input {
 public:
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static Vector3 mousePosition() { return {S().x, S().y, 0}; }

  // Backend side. BeginFrame clears the edges of the previous frame.
  static void BeginFrame();
  static void FeedMove(float x, float y);
  static void FeedButton(int button, bool down);
  static void Reset();

 private:
  static InputState& S() { return *Context::Live("Input is used with no live engine context").input; }
};

}  // namespace Engine
