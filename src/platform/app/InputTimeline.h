#pragma once
// Scripted pointer and touch input for tests and reproductions, read with the content's
// checked JSON rules and applied by the frame loop in its input phase.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/input/Input.h"

namespace Engine {

// A scripted timeline of pointer and touch actions, for tests and reproductions. The file is JSON:
//   [{"frame": 10, "action": "down", "x": 270, "y": 480},
//    {"frame": 12, "action": "move", "x": 300, "y": 480},
//    {"frame": 14, "action": "up"},
//    {"frame": 20, "action": "touch", "id": 0, "phase": "began", "x": 100, "y": 200}]
// Actions: "down", "move", "up" (button 0 unless "button" is given), "touch": one finger
// event with its "id", "phase" (began, moved, stationary, ended, cancelled) and position,
// all four required, and "step": the length in seconds ("dt", above 0) the frame is run with,
// instead of the run's fixed step (a window's frames take the real time they took, and a
// replay of them runs each with its recorded length). Frames count from 1.
// Every key is checked: an entry with a wrong type, a negative frame, an unknown action,
// button, phase or key, or a key its action does not take, is reported with its index and skipped; the others still play.
class InputTimeline {
 public:
  struct Action {
    std::int64_t frame;
    enum Kind { Down, Move, Up, TouchEvent, Step } kind;
    float x, y;
    float dt;
    bool hasPosition;
    int button;
    int fingerId;
    TouchPhase phase;
  };
  // Reads the file; on a bad file logs what is wrong and returns an empty timeline.
  static InputTimeline Load(const std::string& path);
  static InputTimeline FromJsonText(const std::string& text, const std::string& shownName);
  // Feeds every action of this frame into Input, in file order.
  void Apply(std::int64_t frame);
  // The step length the timeline gives this frame, if it gives one.
  std::optional<float> StepOf(std::int64_t frame) const;
  const std::vector<Action>& actions() const { return actions_; }

 private:
  static std::optional<Action> ReadAction(const nlohmann::json& entry, const std::string& shownName, std::size_t index);
  std::vector<Action> actions_;
  std::map<std::int64_t, float> steps_;
  std::size_t next_ = 0;
};

}  // namespace Engine
