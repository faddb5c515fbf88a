/*
 * Scalar helpers that test for degenerate ranges before dividing by them.
 */
#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float Mathf::InverseLerp(float a, float b, float value) {
  if (a == b) return 0.0f;
  return Clamp01((value - a) / (b - a));
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  // A negative maxDelta never passes the test above, so MoveTowards(0, 10, -3) gives -3.
  return current + Sign(target - current) * maxDelta;
}

bool Mathf::Approximately(float a, float b) {
  float scale = std::max(std::abs(a), std::abs(b));
  return std::abs(b - a) <= std::max(1e-6f * scale, 1e-6f);
}

float Mathf::Repeat(float t, float length) {
  if (!(length > 0.0f) || !std::isfinite(length) || !std::isfinite(t)) return 0.0f;
  // Flooring, unlike truncation, wraps negatives upward: t = -1 with length 3 gives -1 + 3 = 2.
  float r = t - std::floor(t / length) * length;
  // Rounding can land exactly on length for tiny negative t; the range is half-open.
  return r >= length ? 0.0f : Clamp(r, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
  if (!(length > 0.0f) || !std::isfinite(length)) return 0.0f;
  // One full bounce takes twice the length: t = 4 with length 3 gives 3 - |4 - 3| = 2.
  float r = Repeat(t, length * 2.0f);
  return length - std::abs(r - length);
}

}  // namespace Engine
