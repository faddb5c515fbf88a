#include "platform/random/Random.h"

#include <algorithm>

namespace Engine {
namespace {

// Any odd increment selects a stream; 54 is the one of the reference implementation's
// demo, so its published outputs check this code.
constexpr std::uint64_t kStream = 54;
constexpr std::uint64_t kMultiplier = 6364136223846793005ull;

struct Pcg32 {
  std::uint64_t state = 0;
  std::uint64_t increment = 0;

  constexpr std::uint32_t Next() {
    std::uint64_t old = state;
    state = old * kMultiplier + increment;
    auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rotation = static_cast<std::uint32_t>(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
  }

  constexpr void Seed(std::uint64_t seed) {
    state = 0;
    increment = (kStream << 1u) | 1u;
    Next();
    state += seed;
    Next();
  }
};

constexpr Pcg32 Seeded(std::uint64_t seed) {
  Pcg32 generator;
  generator.Seed(seed);
  return generator;
}

// Constant-initialised, so it is valid before any other static runs.
Pcg32 generator = Seeded(Random::kDefaultSeed);

constexpr float kUnitSteps = 16777215.0f;  // 2^24 - 1: every step is exact in a float

}  // namespace

void Random::InitState(std::uint64_t seed) { generator.Seed(seed); }

std::uint32_t Random::NextUInt32() { return generator.Next(); }

float Random::UnitFromBits(std::uint32_t bits) {
  return static_cast<float>(bits >> 8u) / kUnitSteps;
}

float Random::Lerp(float min, float max, float unit) {
  if (unit >= 1.0f) return max;
  // In double the difference and product lose (almost) nothing; the clamp catches the
  // last rounding so the result never leaves the interval.
  double value = static_cast<double>(min) +
                 (static_cast<double>(max) - static_cast<double>(min)) * static_cast<double>(unit);
  auto result = static_cast<float>(value);
  return std::clamp(result, std::min(min, max), std::max(min, max));
}

float Random::Range(float min, float max) { return Lerp(min, max, UnitFromBits(NextUInt32())); }

float Random::value() { return UnitFromBits(NextUInt32()); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // The span of any int pair fits in 32 unsigned bits.
  auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
  // Lemire's multiply-and-reject: unbiased, and a division only on the rare reject path.
  std::uint64_t product = static_cast<std::uint64_t>(NextUInt32()) * span;
  auto low = static_cast<std::uint32_t>(product);
  if (low < span) {
    std::uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      product = static_cast<std::uint64_t>(NextUInt32()) * span;
      low = static_cast<std::uint32_t>(product);
    }
  }
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(product >> 32u));
}

}  // namespace Engine
