#pragma once
// Scalar helpers with the engine's semantics. Pure functions, callable from anywhere.
// Degenerate arguments never produce NaN from a finite input: each function names its fallback.
#include <limits>
#include <numbers>

namespace Engine {

class Mathf {
 public:
  static constexpr float PI = std::numbers::pi_v<float>;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  // If min > max the result is max (the upper bound wins), never undefined.
  static constexpr float Clamp(float value, float min, float max) {
    return value < min ? (min > max ? max : min) : (value > max ? max : value);
  }
  static constexpr int Clamp(int value, int min, int max) {
    return value < min ? (min > max ? max : min) : (value > max ? max : value);
  }
  static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

  static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  static constexpr float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
  // Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
  static float InverseLerp(float a, float b, float value);

  // Moves current towards target by at most maxDelta; never overshoots. A negative
  // maxDelta moves away, as callers that push values apart expect.
  static float MoveTowards(float current, float target, float maxDelta);

  // Equal within a relative 1e-6, with an absolute floor of 1e-6 near zero.
  static bool Approximately(float a, float b);

  // t wrapped into [0, length). length <= 0 or non-finite gives 0.
  static float Repeat(float t, float length);
  // t bounced back and forth in [0, length]. length <= 0 or non-finite gives 0.
  static float PingPong(float t, float length);

  // 1 for zero and positive values, -1 for negative ones.
  static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
};

}  // namespace Engine
