#include "platform/camera/PerlinNoise.h"

#include <cmath>
#include <numeric>

namespace Engine {

PerlinNoise::PerlinNoise(std::uint32_t seed) {
  std::array<std::uint8_t, 256> p{};
  std::iota(p.begin(), p.end(), std::uint8_t{0});
  // A small explicit generator rather than <random>: its sequence is fixed by this code, not
  // by the standard library in use, so recorded values hold across toolchains.
  std::uint32_t state = seed * 2654435761u + 0x9E3779B9u;
  for (int i = 255; i > 0; --i) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    const auto j = static_cast<int>(state % static_cast<std::uint32_t>(i + 1));
    std::swap(p[static_cast<std::size_t>(i)], p[static_cast<std::size_t>(j)]);
  }
  for (std::size_t i = 0; i < 512; ++i) permutation_[i] = p[i & 255];
}

float PerlinNoise::Sample(float x) const {
  if (!std::isfinite(x)) return 0.0f;
  const float cell = std::floor(x);
  const auto i = static_cast<std::size_t>(static_cast<std::int64_t>(cell) & 255);
  const float f = x - cell;
  // Gradients of -1 or +1 at each lattice point, scaled so the output spans [-1, 1].
  auto gradient = [this](std::size_t at, float d) { return (permutation_[at] & 1) ? d : -d; };
  const float fade = f * f * f * (f * (f * 6 - 15) + 10);
  const float a = gradient(i, f);
  const float b = gradient(i + 1, f - 1);
  return 2.0f * (a + (b - a) * fade);
}

}  // namespace Engine
