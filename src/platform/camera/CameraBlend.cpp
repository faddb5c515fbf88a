#include "platform/camera/CameraBlend.h"

namespace Engine {

float CameraBlend::Weight(CameraBlendStyle style, float t) {
  t = t > 0.0f ? (t < 1.0f ? t : 1.0f) : 0.0f;  // NaN reads as the start
  switch (style) {
    case CameraBlendStyle::Cut: return 1.0f;
    case CameraBlendStyle::EaseInOut: return t * t * (3.0f - 2.0f * t);
    case CameraBlendStyle::EaseIn: return t * t * (2.0f - t);
    case CameraBlendStyle::EaseOut: return t + t * t - t * t * t;
    case CameraBlendStyle::HardIn: return t * t * t;
    case CameraBlendStyle::HardOut: {
      const float u = 1.0f - t;
      return 1.0f - u * u * u;
    }
    case CameraBlendStyle::Linear: return t;
  }
  return t;  // a number content wrote outside the list blends linearly
}

}  // namespace Engine
