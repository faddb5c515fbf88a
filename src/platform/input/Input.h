#pragma once
// Pointer input as the game reads it: the mouse stands for the first finger. Edges (down,
// up) hold for the frame in which they happened; a press and a release inside one frame
// report down, held and up in that frame. Backends feed it through the Feed* calls in the
// input phase of the frame.
#include <cstdint>
#include <string>
#include <vector>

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

// A scripted timeline of pointer actions, for tests and reproductions. The file is JSON:
//   [{"frame": 10, "action": "down", "x": 270, "y": 480},
//    {"frame": 12, "action": "move", "x": 300, "y": 480},
//    {"frame": 14, "action": "up"}]
// Actions: "down", "move", "up" (button 0 unless "button" is given). Frames count from 1.
class InputTimeline {
 public:
  struct Action {
    std::int64_t frame;
    enum Kind { Down, Move, Up } kind;
    float x, y;
    bool hasPosition;
    int button;
  };
  // Reads the file; on a bad file logs what is wrong and returns an empty timeline.
  static InputTimeline Load(const std::string& path);
  static InputTimeline FromJsonText(const std::string& text, const std::string& shownName);
  // Feeds every action of this frame into Input.
  void Apply(std::int64_t frame);
  const std::vector<Action>& actions() const { return actions_; }

 private:
  std::vector<Action> actions_;
  std::size_t next_ = 0;
};

}  // namespace Engine
