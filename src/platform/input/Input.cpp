/*
 * Turns the events fed during a frame into button edges and touch phases that stay readable until
 * the next BeginFrame. BeginFrame has to run before the frame's feeds, because it clears the
 * edges, removes fingers already shown as lifted and brings out the lifts held back from the frame
 * before. A finger that leads the pointer goes through the same FeedMove and FeedButton as a
 * mouse, and a depth counter keeps those inner calls from the listener.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <string>

#include "platform/log/Log.h"

namespace Engine {

static bool ValidButton(int b) { return b >= 0 && b < 3; }

// A finger whose end is still pending counts as lifted, so the same id can go down again in that
// frame and gets a second entry.
static bool Lifted(const InputState::Finger& f) {
  return f.endPending || f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled;
}

static InputState::Finger* FindDown(InputState& st, int fingerId) {
  for (auto& f : st.fingers)
    if (f.touch.fingerId == fingerId && !Lifted(f)) return &f;
  return nullptr;
}

static void MoveTo(Touch& t, Vector2 position) {
  if (position == t.position) return;
  // Deltas add up within a frame: moves from 10 to 14 and then to 11 add 4 and -3, leaving 1.
  t.deltaPosition = t.deltaPosition + (position - t.position);
  t.position = position;
}

namespace {
// Reports the outermost feed of a call to the listener; feeds made inside it stay quiet.
class FeedScope {
 public:
  FeedScope(InputState& st, const InputFeed& feed) : st_(st) {
    // The depth rises before the listener runs, so a feed made by the listener itself is not
    // reported. The listener is called before the feed changes the state.
    if (st_.feedDepth++ == 0 && st_.feedListener) st_.feedListener(feed);
  }
  ~FeedScope() { --st_.feedDepth; }
  FeedScope(const FeedScope&) = delete;
  FeedScope& operator=(const FeedScope&) = delete;

 private:
  InputState& st_;
};
}  // namespace

bool Input::GetMouseButtonDown(int button) { return ValidButton(button) && S().down[button]; }
bool Input::GetMouseButton(int button) {
  const InputState& st = S();
  return ValidButton(button) && (st.held[button] || st.releasedWhileDown[button]);
}
bool Input::GetMouseButtonUp(int button) { return ValidButton(button) && S().up[button]; }

Touch Input::GetTouch(int index) {
  const InputState& st = S();
  ENGINE_ASSERT(index >= 0 && index < static_cast<int>(st.fingers.size()), "GetTouch index outside the touch list");
  return st.fingers[static_cast<std::size_t>(index)].touch;
}

void Input::BeginFrame() {
  InputState& st = S();
  for (int b = 0; b < 3; ++b) st.down[b] = st.up[b] = st.releasedWhileDown[b] = false;
  // Fingers already shown as lifted must leave before the loop below turns pending ends into
  // lifts; in the other order a delayed end would be erased unread.
  std::erase_if(st.fingers, [](const InputState::Finger& f) {
    return !f.endPending && (f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled);
  });
  for (auto& f : st.fingers) {
    f.touch.deltaPosition = {};
    if (f.endPending) {
      MoveTo(f.touch, f.pendingPosition);
      f.touch.phase = f.pendingPhase;
      f.endPending = false;
    } else {
      f.touch.phase = TouchPhase::Stationary;
    }
  }
}

void Input::FeedMove(float x, float y) {
  InputState& st = S();
  FeedScope scope(st, {InputFeed::Move, x, y});
  st.x = x;
  st.y = y;
}

void Input::FeedButton(int button, bool down) {
  if (!ValidButton(button)) return;
  InputState& st = S();
  FeedScope scope(st, {InputFeed::Button, st.x, st.y, button, down});
  if (down) {
    // Only a change from up to down is an edge; a repeated press while held sets nothing new.
    if (!st.held[button]) st.down[button] = true;
    st.held[button] = true;
  } else if (st.held[button]) {
    st.held[button] = false;
    st.up[button] = true;
    // Pressed and released in one frame: it still counts as held for that frame.
    if (st.down[button]) st.releasedWhileDown[button] = true;
  }
}

void Input::FeedTouch(int fingerId, TouchPhase phase, Vector2 position) {
  InputState& st = S();
  InputState::Finger* f = FindDown(st, fingerId);
  // Tested before the scope opens, so the listener does not hear a dropped event.
  if (!f && phase != TouchPhase::Began) {
    Log::Warning("Input : touch " + std::to_string(fingerId) + " is not down; its event is dropped");
    return;
  }
  FeedScope scope(st, {InputFeed::TouchEvent, position.x, position.y, 0, false, fingerId, phase});
  const bool drivesPointer = st.touchDrivesPointer && st.pointerFinger == fingerId;
  switch (phase) {
    case TouchPhase::Began:
      if (f) {
        // The listener has already heard this event as Began; the nested call is one level deeper
        // and stays quiet.
        FeedTouch(fingerId, TouchPhase::Moved, position);
        return;
      }
      // After every finger with a lower id, as platforms that hand the lowest free id to a
      // new finger list them: a new finger can come before one that is already down.
      st.fingers.insert(std::upper_bound(st.fingers.begin(), st.fingers.end(), fingerId,
                                         [](int id, const InputState::Finger& g) { return id < g.touch.fingerId; }),
                        InputState::Finger{Touch{fingerId, position, {}, TouchPhase::Began}});
      // A held mouse button or a leading finger keeps the pointer, so a second finger only joins
      // the list. When the leader lifts, fingers already down do not take over; the next new
      // finger can.
      if (!st.touchDrivesPointer && !st.held[0]) {
        st.touchDrivesPointer = true;
        st.pointerFinger = fingerId;
        FeedMove(position.x, position.y);
        FeedButton(0, true);
      }
      return;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      MoveTo(f->touch, position);
      // A finger that began this frame keeps Began even if it moves, so the start is not missed;
      // its delta still grows.
      if (f->touch.phase != TouchPhase::Began && f->touch.deltaPosition != Vector2{}) f->touch.phase = TouchPhase::Moved;
      if (drivesPointer) FeedMove(position.x, position.y);
      return;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      // A finger that begins at 5 and ends at 9 in one frame shows Began at 5 now, then Ended at 9
      // with a delta of 4 in the next frame. The pointer does not wait: its release is fed below
      // in this frame.
      if (f->touch.phase == TouchPhase::Began) {
        f->endPending = true;
        f->pendingPhase = phase;
        f->pendingPosition = position;
      } else {
        MoveTo(f->touch, position);
        f->touch.phase = phase;
      }
      if (drivesPointer) {
        FeedMove(position.x, position.y);
        FeedButton(0, false);
        st.touchDrivesPointer = false;
      }
      return;
  }
}

void Input::Reset() {
  InputState& st = S();
  auto listener = std::move(st.feedListener);
  // Held buttons and fingers vanish here without an up edge or an Ended phase.
  st = InputState{};
  st.feedListener = std::move(listener);
}

void Input::SetFeedListener(std::function<void(const InputFeed&)> listener) { S().feedListener = std::move(listener); }

}  // namespace Engine
