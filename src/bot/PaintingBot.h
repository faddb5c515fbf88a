#pragma once
// The --autoplay player of the Painting scene: with a person's pace it draws strokes along
// the stickman ("Stickman") through the pointer (HumanPointer), presses SAVE, paints once
// more and presses LOAD, which brings the saved picture back. It never calls the scene's
// code: it aims through the main camera at the stickman's object, finds the buttons by what
// they show, and once the paint of a gesture has spread compares the pixels of the texture
// the stickman's renderer shows with those before the gesture. One line per gesture
// ("Painting: stroke 2 changed 1834 pixels"), and one for the run when it ends. Owned by the
// Runtime; main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "bot/BotRandom.h"
#include "bot/HumanPointer.h"
#include "platform/app/InputDriver.h"
#include "platform/math/Vector.h"

namespace Game::Bot {

class PaintingBot : public Engine::InputDriver {
 public:
  static constexpr const char* kScene = "Painting";
  static constexpr const char* kLinePrefix = "Painting: ";

  explicit PaintingBot(std::uint64_t seed);

  void Feed(std::int64_t frame) override;
  void Observe(std::int64_t frame) override;
  void Finish() override;

  struct Gesture {
    const char* button;       // the text of a button to press, or null for a stroke
    Engine::Vector2 from, to;  // a stroke's ends, as texture coordinates of the stickman
  };
  const std::vector<int>& changed() const { return changed_; }

 private:
  // The bytes of the texture the stickman's renderer shows (empty without one).
  static std::vector<std::uint8_t> Picture();
  void Start(const Gesture& gesture);
  void Measure();

  BotRandom random_;
  HumanPointer pointer_{random_};
  std::vector<Gesture> gestures_;
  std::size_t next_ = 0;
  double clock_ = 0;
  double nextActionAt_ = 0.6;  // a first look at the scene
  double measureAt_ = 0;
  bool released_ = false;
  bool waiting_ = false;  // a gesture is under way
  std::vector<std::uint8_t> before_;
  std::vector<int> changed_;
};

}  // namespace Game::Bot
