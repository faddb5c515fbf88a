#pragma once
// The --autoplay player of the EvolutionRunner scene. It keeps one finger on the screen and
// slides it sideways, as a person steers a runner: each frame it reads from the scene (engine
// objects only) where the runner is, the age shown at the top and the labels of the gates
// ahead ("+5\nYears", "*2\nYears", ...), picks in the nearest row of gates the one that raises
// the age most (none when every one lowers it: it then runs between them), and moves the
// finger toward it; before the path choice it heads for the choice gate its seed picked. It
// lifts and presses again near the screen's edge. One line when the result ("x3") shows.
// Owned by the Runtime; main thread only.
#include <cstdint>
#include <optional>
#include <string>

#include "bot/BotRandom.h"
#include "platform/app/InputDriver.h"
#include "platform/math/Vector.h"

namespace Engine {
class GameObject;
}

namespace Game::Bot {

class RunnerBot : public Engine::InputDriver {
 public:
  explicit RunnerBot(std::uint64_t seed);

  void Feed(std::int64_t frame) override;
  void Observe(std::int64_t frame) override;
  void Finish() override;

  // What a gate label does to an age, in days (negative lowers it); none for a text that is
  // no gate label. "+2\nYears" is 720; "*2\nYears" at an age of 3 years is 1080.
  static std::optional<double> GainInDays(const std::string& label, double ageDays);
  // The age the scene shows ("Age 12 years 4 months 3 days"), in days; none for another text.
  static std::optional<double> AgeInDays(const std::string& text);

  int gatesAimedAt() const { return gatesAimedAt_; }

 private:
  // The sideways offset (along the runner's right) of what to steer to, from the scene.
  float ChooseTarget(const Engine::GameObject& body);

  BotRandom random_;
  bool pressed_ = false;
  bool lift_ = false;
  Engine::Vector2 finger_{0, 0};
  float steer_ = 0;  // pixels to move this frame
  const char* choiceGate_;
  std::int64_t lastAimed_ = -1;
  int gatesAimedAt_ = 0;
  bool resultSeen_ = false;
};

}  // namespace Game::Bot
