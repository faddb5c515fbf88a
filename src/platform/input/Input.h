#pragma once
// Pointer input as the game reads it: the mouse stands for the first finger. Edges (down,
// up) hold for the frame in which they happened; a press and a release inside one frame
// report down, held and up in that frame. Backends feed it through the Feed* calls in the
// input phase of the frame.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/math/Vector.h"

namespace Engine {

class Input {
 public:
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static Vector3 mousePosition() { return {s_.x, s_.y, 0}; }

  // Backend side. BeginFrame clears the edges of the previous frame.
  static void BeginFrame();
  static void FeedMove(float x, float y);
  static void FeedButton(int button, bool down);
  static void Reset();

 private:
  struct State {
    float x = 0, y = 0;
    bool held[3] = {};
    bool down[3] = {};
    bool up[3] = {};
    bool releasedWhileDown[3] = {};
  };
  static State s_;
};

// A scripted timeline of pointer actions, for tests and reproductions. The file is JSON:
//   [{"frame": 10, "action": "down", "x": 270, "y": 480},
//    {"frame": 12, "action": "move", "x": 300, "y": 480},
//    {"frame": 14, "action": "up"}]
// Actions: "down", "move", "up" (button 0 unless "button" is given). Frames count from 1.
// Every key is checked: an entry with a wrong type, a negative frame, an unknown action,
// button or key is reported with its index and skipped; the others still play.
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
  static std::optional<Action> ReadAction(const nlohmann::json& entry, const std::string& shownName, std::size_t index);
  std::vector<Action> actions_;
  std::size_t next_ = 0;
};

}  // namespace Engine
