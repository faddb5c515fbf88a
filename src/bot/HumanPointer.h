#pragma once
// A hand on the pointer: taps and drags played out over time the way a person moves, fed into
// Engine::Input frame by frame (the path every backend uses). The hand first travels to where
// it presses, holds a moment, then (for a drag) moves along a gentle curve with an eased speed,
// now and then stopping halfway as if in doubt, rests on the target and lets go. Timing is
// drawn from the bot's seeded generator; durations are in real (unscaled) seconds.
#include <functional>
#include <vector>

#include "bot/BotRandom.h"
#include "platform/math/Vector.h"

namespace Game::Bot {

class HumanPointer {
 public:
  explicit HumanPointer(BotRandom& random) : random_(random) {}

  bool Busy() const { return !segments_.empty(); }
  // The callback runs in the frame the button is released.
  void Tap(Engine::Vector2 at, std::function<void()> onReleased = nullptr);
  void Drag(Engine::Vector2 from, Engine::Vector2 to, std::function<void()> onReleased = nullptr);
  // Advances the gesture by dt seconds and feeds this frame's pointer events.
  void Feed(float dt);
  Engine::Vector2 position() const { return position_; }

 private:
  struct Segment {
    float duration;
    Engine::Vector2 from, control, to;
    bool pressAtStart = false;
    bool releaseAtEnd = false;
  };
  // Drops what was left of a gesture and travels to where the new one presses.
  void Begin(Engine::Vector2 pressAt, std::function<void()> onReleased);
  void Approach(Engine::Vector2 to);
  Engine::Vector2 Bend(Engine::Vector2 from, Engine::Vector2 to, float amount);
  void Add(Segment s) { segments_.push_back(s); }

  BotRandom& random_;
  std::vector<Segment> segments_;
  std::size_t current_ = 0;
  float elapsed_ = 0;
  bool started_ = false;
  Engine::Vector2 position_{0, 0};
  std::function<void()> onReleased_;
};

}  // namespace Game::Bot
