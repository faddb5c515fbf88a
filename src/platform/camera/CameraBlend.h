#pragma once
// How the main camera moves from one live virtual camera to the next: a style (the shape of
// the weight over the blend) and a time in seconds. Cut, or a time of 0 or below, jumps at
// once. The curves, for the blend's progress t in [0, 1]:
//   Linear     t
//   EaseInOut  3t^2 - 2t^3            (slow start, slow end)
//   EaseIn     2t^2 - t^3             (slow start, full speed at the end)
//   EaseOut    t + t^2 - t^3          (full speed at the start, slow end)
//   HardIn     t^3                    (very slow start, sharp arrival)
//   HardOut    1 - (1 - t)^3          (sharp departure, very slow end)
// Content writes the style as its number below.
#include <cstdint>

namespace Engine {

enum class CameraBlendStyle : std::int32_t {
  Cut = 0,
  EaseInOut = 1,
  EaseIn = 2,
  EaseOut = 3,
  HardIn = 4,
  HardOut = 5,
  Linear = 6,
};

struct CameraBlend {
  CameraBlendStyle style = CameraBlendStyle::EaseInOut;
  float time = 2.0f;

  // Whether switching with this blend jumps at once.
  bool IsCut() const { return style == CameraBlendStyle::Cut || !(time > 0.0f); }
  // The weight of the incoming camera at progress t (clamped to [0, 1]); Cut gives 1.
  static float Weight(CameraBlendStyle style, float t);

  template <class D>
  static void Describe(D& d) {
    d.Field("style", &CameraBlend::style);
    d.Field("time", &CameraBlend::time);
  }
};

}  // namespace Engine
