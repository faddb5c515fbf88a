#include "platform/input/Input.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"

namespace Engine {

static bool ValidButton(int b) { return b >= 0 && b < 3; }

bool Input::GetMouseButtonDown(int button) { return ValidButton(button) && S().down[button]; }
bool Input::GetMouseButton(int button) {
  const InputState& st = S();
  return ValidButton(button) && (st.held[button] || st.releasedWhileDown[button]);
}
bool Input::GetMouseButtonUp(int button) { return ValidButton(button) && S().up[button]; }

void Input::BeginFrame() {
  InputState& st = S();
  for (int b = 0; b < 3; ++b) st.down[b] = st.up[b] = st.releasedWhileDown[b] = false;
}

void Input::FeedMove(float x, float y) {
  InputState& st = S();
  st.x = x;
  st.y = y;
}

void Input::FeedButton(int button, bool down) {
  if (!ValidButton(button)) return;
  InputState& st = S();
  if (down) {
    if (!st.held[button]) st.down[button] = true;
    st.held[button] = true;
  } else if (st.held[button]) {
    st.held[button] = false;
    st.up[button] = true;
    // Pressed and released in one frame: it still counts as held for that frame.
    if (st.down[button]) st.releasedWhileDown[button] = true;
  }
}

void Input::Reset() { S() = InputState{}; }

InputTimeline InputTimeline::FromJsonText(const std::string& text, const std::string& shownName) {
  InputTimeline t;
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_array()) {
    Log::Error(shownName + ": an input timeline must be a JSON array of actions; no input is replayed");
    return t;
  }
  for (std::size_t i = 0; i < j.size(); ++i) {
    const auto& a = j[i];
    const std::string where = shownName + ": action [" + std::to_string(i) + "]";
    if (!a.is_object() || !a.contains("frame") || !a["frame"].is_number_integer() || !a.contains("action") ||
        !a["action"].is_string()) {
      Log::Error(where + ": needs an integer \"frame\" and an \"action\"; skipped");
      continue;
    }
    Action act{};
    act.frame = a["frame"].get<std::int64_t>();
    const std::string kind = a["action"].get<std::string>();
    if (kind == "down") act.kind = Action::Down;
    else if (kind == "move") act.kind = Action::Move;
    else if (kind == "up") act.kind = Action::Up;
    else {
      Log::Error(where + ": unknown action '" + kind + "' (down, move, up); skipped");
      continue;
    }
    act.hasPosition = a.contains("x") && a.contains("y") && a["x"].is_number() && a["y"].is_number();
    if (act.hasPosition) {
      act.x = a["x"].get<float>();
      act.y = a["y"].get<float>();
    } else if (act.kind == Action::Move) {
      Log::Error(where + ": a move needs \"x\" and \"y\"; skipped");
      continue;
    }
    act.button = a.value("button", 0);
    t.actions_.push_back(act);
  }
  std::stable_sort(t.actions_.begin(), t.actions_.end(),
                   [](const Action& a, const Action& b) { return a.frame < b.frame; });
  return t;
}

InputTimeline InputTimeline::Load(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    Log::Error(path + ": input timeline not found; no input is replayed");
    return {};
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  return FromJsonText(buffer.str(), path);
}

void InputTimeline::Apply(std::int64_t frame) {
  while (next_ < actions_.size() && actions_[next_].frame <= frame) {
    const Action& a = actions_[next_++];
    if (a.hasPosition) Input::FeedMove(a.x, a.y);
    if (a.kind == Action::Down) Input::FeedButton(a.button, true);
    if (a.kind == Action::Up) Input::FeedButton(a.button, false);
  }
}

}  // namespace Engine
