#pragma once
// Time as the game reads it. The frame loop advances it once per frame; everything the
// game writes (timeScale, targetFrameRate) is read back by the loop on the next frame.
#include <cstdint>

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
  static float deltaTime() { return s_.deltaTime; }
  static float unscaledDeltaTime() { return s_.unscaledDeltaTime; }
  static float time() { return static_cast<float>(s_.time); }
  static double timeAsDouble() { return s_.time; }
  static float unscaledTime() { return static_cast<float>(s_.unscaledTime); }
  static double unscaledTimeAsDouble() { return s_.unscaledTime; }
  static std::int64_t frameCount() { return s_.frameCount; }

  // What the game writes is kept as written; EffectiveTimeScale() is what the engine uses.
  static float timeScale() { return s_.timeScale; }
  static void set_timeScale(float scale) { s_.timeScale = scale; }
  static float EffectiveTimeScale() { return s_.timeScale > 0.0f ? s_.timeScale : 0.0f; }

  static float fixedDeltaTime() { return s_.fixedDeltaTime; }
  static void set_fixedDeltaTime(float dt) { s_.fixedDeltaTime = dt > 0.0001f ? dt : 0.0001f; }

  static int targetFrameRate() { return s_.targetFrameRate; }
  static void set_targetFrameRate(int fps) { s_.targetFrameRate = fps; }

  // Engine side: starts the next frame with the given real elapsed time.
  static void BeginFrame(float unscaledDelta);
  static void Reset();

 private:
  static inline detail::TimeState s_{};
};

}  // namespace Engine
