#pragma once
// One-dimensional gradient (Perlin) noise over a permutation table shuffled from a seed:
// the same seed gives the same values on every run and machine. Values lie in [-1, 1], are
// 0 at whole numbers and change smoothly between them. A value type; callable anywhere.
#include <array>
#include <cstdint>

namespace Engine {

class PerlinNoise {
 public:
  explicit PerlinNoise(std::uint32_t seed = 0);
  float Sample(float x) const;

 private:
  std::array<std::uint8_t, 512> permutation_{};
};

}  // namespace Engine
