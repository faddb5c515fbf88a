#pragma once
// Time as the game reads it. The frame loop advances it once per frame; everything the
// game writes (timeScale, targetFrameRate) is read back by the loop on the next frame.
// The state belongs to the current context.
#include <cstdint>

#include "platform/context/Context.h"

namespace Engine {

namespace detail {
struct TimeState {
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  double time = 0;
  double unscaledTime = 0;
  std::int64_t frameCount = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  int targetFrameRate = -1;
};
}  // namespace detail

class Time {
 public:
  // Scaled by the time scale (clamped to >= 0 where the engine uses it).
  static float deltaTime() { return S().deltaTime; }
  static float unscaledDeltaTime() { return S().unscaledDeltaTime; }
  static float time() { return static_cast<float>(S().time); }
  static double timeAsDouble() { return S().time; }
  static float unscaledTime() { return static_cast<float>(S().unscaledTime); }
  static double unscaledTimeAsDouble() { return S().unscaledTime; }
  static std::int64_t frameCount() { return S().frameCount; }

  // What the game writes is kept as written; EffectiveTimeScale() is what the engine uses.
  static float timeScale() { return S().timeScale; }
  static void set_timeScale(float scale) { S().timeScale = scale; }
  static float EffectiveTimeScale() { return S().timeScale > 0.0f ? S().timeScale : 0.0f; }

  static float fixedDeltaTime() { return S().fixedDeltaTime; }
  static void set_fixedDeltaTime(float dt) { S().fixedDeltaTime = dt > 0.0001f ? dt : 0.0001f; }

  static int targetFrameRate() { return S().targetFrameRate; }
  static void set_targetFrameRate(int fps) { S().targetFrameRate = fps; }

  // Engine side: starts the next frame with the given real elapsed time.
  static void BeginFrame(float unscaledDelta);
  static void Reset();

 private:
  static detail::TimeState& S() { return *Context::Live("Time is used with no live engine context").time; }
};

}  // namespace Engine
