#pragma once
// The one shared random generator of the run (PCG32, O'Neill's pcg32_random_r). Its
// arithmetic is fixed-width integer only, so a seed gives the same sequence on every
// machine and compiler. It starts from kDefaultSeed; the app reseeds it from --seed.
// Main thread only.
#include <cstdint>

namespace Engine {

class Random {
 public:
  static constexpr std::uint64_t kDefaultSeed = 0x5EEDC0DEull;

  // Restarts the sequence. Equal seeds give equal sequences.
  static void InitState(std::uint64_t seed);

  // Uniform in [min, max] with both ends reachable (max == min gives min; max < min gives
  // a value in [max, min]). One draw.
  static float Range(float min, float max);
  // Uniform in [min, max): max itself is never returned. When max <= min it returns min
  // and draws nothing. One draw or more (rejection keeps it unbiased; almost always one).
  static int Range(int min, int max);
  // Uniform in [0, 1], both ends included. One draw.
  static float value();

  // The raw 32-bit draw the others are built on.
  static std::uint32_t NextUInt32();

  // The building blocks of Range(float, float), exposed so their ends can be checked:
  // the top 24 bits of a draw on a grid of 2^24 steps from exactly 0 to exactly 1 ...
  static float UnitFromBits(std::uint32_t bits);
  // ... and that fraction placed between min and max, exactly min at 0 and max at 1.
  static float Lerp(float min, float max, float unit);
};

}  // namespace Engine
