#include "painting/toolset/PaintingBlock.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace com::brenhal::toolset::texture_painting {

namespace {
// ⌊clamp(⌊t × N⌋ − Bf / 2, 0, N)⌋ and its end clamp(start + B, 0, N).
void Span(float t, int N, int B, float Bf, int& from, int& to) {
  const float start = std::floor(t * static_cast<float>(N)) - Bf / 2;
  from = static_cast<int>(std::floor(Engine::Mathf::Clamp(start, 0.0f, static_cast<float>(N))));
  to = Engine::Mathf::Clamp(from + B, 0, N);
}
}  // namespace

PaintingBlock PaintingBlock::Compute(float u, float v, float brushSize, int N) {
  PaintingBlock b;
  // A NaN coordinate or size would make the casts below undefined: it paints nothing.
  if (std::isnan(u) || std::isnan(v) || std::isnan(brushSize) || N <= 0) return b;
  const float side = std::floor(brushSize * static_cast<float>(N));
  // Past the texture's side the block is cut to it anyway; the cap only keeps B an int.
  constexpr float kLargest = 1 << 30;
  b.B = side > 0 ? static_cast<int>(side < kLargest ? side : kLargest) : 0;
  b.Bf = static_cast<float>(b.B);
  if (b.B == 0) return b;
  Span(u, N, b.B, b.Bf, b.x0, b.x1);
  Span(v, N, b.B, b.Bf, b.y0, b.y1);
  b.cx = (b.x0 + b.x1) / 2;
  b.cy = (b.y0 + b.y1) / 2;
  const float dy = static_cast<float>(b.y1 - b.cy), dx = static_cast<float>(b.x1 - b.cx);
  b.R = std::sqrt(dy * dy + dx * dx);
  return b;
}

float PaintingBlock::Distance(int x, int y) const {
  const float dy = static_cast<float>(y - cy), dx = static_cast<float>(x - cx);
  return std::sqrt(dy * dy + dx * dx) / R;
}

}  // namespace com::brenhal::toolset::texture_painting
