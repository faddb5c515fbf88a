#include "platform/input/Input.h"

#include <algorithm>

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

}  // namespace Engine
