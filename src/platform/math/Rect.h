#pragma once
// An axis-aligned 2D rectangle: its lower-left corner (x, y) and its size.
#include "platform/math/Vector.h"

namespace Engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Vector2 position() const { return {x, y}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 min() const { return {x, y}; }
  constexpr Vector2 max() const { return {x + width, y + height}; }
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace Engine
