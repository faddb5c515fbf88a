/*
 * Turns a tap or drag into a queue of timed curve segments and plays it back as pointer moves and
 * presses of button 0. Tap and Drag only fill the queue; Feed consumes it and is the one place
 * here that sends input. Presses belong to a segment's start and releases to its end, so queue
 * order is gesture order. The random values are drawn while queuing, which fixes a gesture's path
 * and timing before its first frame plays.
 */
#include "bot/HumanPointer.h"

#include <cmath>

#include "platform/input/Input.h"

namespace Game::Bot {

namespace {

Engine::Vector2 Lerp(Engine::Vector2 a, Engine::Vector2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

Engine::Vector2 Quadratic(Engine::Vector2 a, Engine::Vector2 c, Engine::Vector2 b, float t) {
  return Lerp(Lerp(a, c, t), Lerp(c, b, t), t);
}

// Slow start, slow stop, as a hand moves.
float Ease(float t) { return t * t * (3.0f - 2.0f * t); }

}  // namespace

// Pushes the midpoint sideways along the perpendicular (-dy, dx), in proportion to the distance.
// From (0,0) to (100,0) with a bend of 0.1 the control point is (50,10), and the curve itself
// strays 5 pixels. Equal ends give the same point back.
Engine::Vector2 HumanPointer::Bend(Engine::Vector2 from, Engine::Vector2 to, float amount) {
  const Engine::Vector2 mid = Lerp(from, to, 0.5f);
  const float dx = to.x - from.x, dy = to.y - from.y;
  const float side = random_.Chance(0.5) ? 1.0f : -1.0f;
  const float bend = side * random_.Range(0.05f, amount);
  return {mid.x - dy * bend, mid.y + dx * bend};
}

void HumanPointer::Approach(Engine::Vector2 to) {
  Add({random_.Range(0.12f, 0.25f), position_, Bend(position_, to, 0.15f), to});
}

// Keeps position_, so the hand sets out from where it last was. A callback still pending from a
// dropped gesture is replaced without being run.
void HumanPointer::Begin(Engine::Vector2 pressAt, std::function<void()> onReleased) {
  segments_.clear();
  current_ = 0;
  elapsed_ = 0;
  started_ = false;
  onReleased_ = std::move(onReleased);
  Approach(pressAt);
}

void HumanPointer::Tap(Engine::Vector2 at, std::function<void()> onReleased) {
  Begin(at, std::move(onReleased));
  Segment hold{random_.Range(0.06f, 0.14f), at, at, at};
  hold.pressAtStart = true;
  hold.releaseAtEnd = true;
  Add(hold);
}

void HumanPointer::Drag(Engine::Vector2 from, Engine::Vector2 to, std::function<void()> onReleased) {
  Begin(from, std::move(onReleased));
  Segment grab{random_.Range(0.08f, 0.16f), from, from, from};
  grab.pressAtStart = true;
  Add(grab);
  const float travel = random_.Range(0.25f, 0.5f);
  const Engine::Vector2 control = Bend(from, to, 0.25f);
  if (random_.Chance(0.12)) {
    // A moment of doubt on the way: the hand stops along the curve, then goes on.
    const float at = random_.Range(0.45f, 0.7f);
    // Splitting the curve at this point with matching control points keeps both halves on the
    // original path. Each half is eased on its own, so the hand slows to a stop here.
    const Engine::Vector2 midway = Quadratic(from, control, to, at);
    Add({travel * at, from, Lerp(from, control, at), midway});
    Add({random_.Range(0.15f, 0.4f), midway, midway, midway});
    Add({travel * (1 - at), midway, Lerp(control, to, at), to});
  } else {
    Add({travel, from, control, to});
  }
  Segment rest{random_.Range(0.04f, 0.1f), to, to, to};
  rest.releaseAtEnd = true;
  Add(rest);
}

void HumanPointer::Feed(float dt) {
  if (segments_.empty()) return;
  // The first call adds no time, since its dt passed before the gesture began.
  if (started_) elapsed_ += dt;
  started_ = true;
  // Time left over from a finished segment carries into the next: 0.13 s against a 0.1 s hold
  // leaves 0.03 s. One long frame can thus finish several segments.
  while (current_ < segments_.size()) {
    Segment& s = segments_[current_];
    if (s.pressAtStart) {
      position_ = s.from;
      Engine::Input::FeedMove(position_.x, position_.y);
      Engine::Input::FeedButton(0, true);
      // A segment is visited on many frames; clearing the flag keeps the press to one.
      s.pressAtStart = false;
    }
    if (elapsed_ < s.duration) {
      position_ = Quadratic(s.from, s.control, s.to, Ease(elapsed_ / s.duration));
      Engine::Input::FeedMove(position_.x, position_.y);
      return;
    }
    elapsed_ -= s.duration;
    position_ = s.to;
    Engine::Input::FeedMove(position_.x, position_.y);
    ++current_;
    if (s.releaseAtEnd) {
      Engine::Input::FeedButton(0, false);
      // The gesture ends with the release; the rest of the frame starts nothing new.
      segments_.clear();
      current_ = 0;
      elapsed_ = 0;
      started_ = false;
      // The queue is already reset and the callback moved out, so it may start a new Tap or Drag
      // without that gesture being wiped afterwards.
      if (std::function<void()> done = std::move(onReleased_)) {
        onReleased_ = nullptr;
        done();
      }
      return;
    }
  }
}

}  // namespace Game::Bot
