#pragma once
// Pointer and touch input as the game reads it. Edges (down, up) hold for the frame in which
// they happened; a press and a release inside one frame report down, held and up in that
// frame. The primary pointer is the mouse, or the first finger on the screen while the mouse
// button is not held (mouse emulation from touch). Touches keep the phases of one frame:
// a touch that did not move since the last frame is Stationary, an ended or cancelled one is
// reported once and then leaves the list. The list is in finger-id order. Backends (the window, the scripted timeline) feed
// it through the Feed* calls in the input phase of the frame, after BeginFrame; main thread.
#include <functional>
#include <vector>

#include "platform/context/Context.h"
#include "platform/math/Vector.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;       // pixels, origin bottom-left
  Vector2 deltaPosition;  // since the last frame
  TouchPhase phase = TouchPhase::Began;
};

// One call a backend made to feed the input, as a recorder sees it. A button carries the
// pointer's position at the time of the press or release.
struct InputFeed {
  enum Kind { Move, Button, TouchEvent } kind = Move;
  float x = 0, y = 0;
  int button = 0;
  bool down = false;
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
};

// The pointer and touch state of one context.
struct InputState {
  struct Finger {
    Touch touch;
    // A finger that began and ended inside one frame shows Began first; its end (phase and
    // position) is reported in the next frame, so neither edge is lost.
    bool endPending = false;
    TouchPhase pendingPhase = TouchPhase::Ended;
    Vector2 pendingPosition;
  };
  float x = 0, y = 0;
  bool held[3] = {};
  bool down[3] = {};
  bool up[3] = {};
  bool releasedWhileDown[3] = {};
  std::vector<Finger> fingers;  // by finger id
  bool touchDrivesPointer = false;
  int pointerFinger = 0;
  std::function<void(const InputFeed&)> feedListener;
  int feedDepth = 0;
};

class Input {
 public:
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static Vector3 mousePosition() { return {S().x, S().y, 0}; }

  static int touchCount() { return static_cast<int>(S().fingers.size()); }
  // 0 <= index < touchCount().
  static Touch GetTouch(int index);

  // Backend side. BeginFrame clears the edges of the previous frame and moves the touches
  // on (ended ones leave, the others become Stationary until they move).
  static void BeginFrame();
  static void FeedMove(float x, float y);
  static void FeedButton(int button, bool down);
  // One platform touch event. Began adds the finger (a finger id already down is taken as a
  // move); Moved and Stationary report where it is now (a finger that did not change place
  // stays Stationary); Ended and Canceled lift it. An event for a finger that is not down is
  // logged and dropped. The first finger down drives the primary pointer unless the mouse
  // button already does; a backend whose platform also synthesises mouse events from touches
  // drops those, so a finger is not counted twice.
  static void FeedTouch(int fingerId, TouchPhase phase, Vector2 position);
  static void Reset();
  // Hears every feed a backend makes, in order; the pointer moves and presses that a touch
  // makes itself are not heard again. Kept across Reset. Empty to stop listening.
  static void SetFeedListener(std::function<void(const InputFeed&)> listener);

 private:
  static InputState& S() { return *Context::Live("Input is used with no live engine context").input; }
};

}  // namespace Engine
