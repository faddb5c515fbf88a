#pragma once
// A captured frame: 8-bit RGBA pixels, top row first, width × height × 4 bytes.
#include <cstdint>
#include <vector>

namespace Engine {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

}  // namespace Engine
