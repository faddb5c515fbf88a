#pragma once
// The easing curves a tween maps its progress through. Pure functions of t.
#include <cstdint>

namespace Engine {

enum class Ease : std::uint8_t {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// The library default: every tween uses OutQuad (fast start, gentle stop) until SetEase
// says otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// t is clamped to [0, 1] (NaN reads as 0); the result is exactly 0 at 0 and exactly 1 at 1.
// Back and elastic eases overshoot in between. A value outside the enum evaluates linearly.
float EvaluateEase(Ease ease, float t);

}  // namespace Engine
