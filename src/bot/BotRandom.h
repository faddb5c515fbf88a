#pragma once
// The bot's own seeded draws, apart from the game's generator: what the player decides must
// not shift the random numbers the game draws for itself. The same seed gives the same
// sequence on every machine (fixed-width integer arithmetic only).
#include <cstdint>
#include <random>

namespace Game::Bot {

class BotRandom {
 public:
  explicit BotRandom(std::uint64_t seed) : engine_(seed ^ 0xB07B07B07ull) {}
  // Uniform in [0, 1).
  double Unit() { return static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740992.0); }
  float Range(float min, float max) { return min + static_cast<float>(Unit()) * (max - min); }
  // Uniform in [0, count); 0 when count is 0.
  std::size_t Index(std::size_t count) { return count == 0 ? 0 : static_cast<std::size_t>(Unit() * count) % count; }
  bool Chance(double probability) { return Unit() < probability; }

 private:
  std::mt19937_64 engine_;
};

}  // namespace Game::Bot
