/*
 * Computes the window-to-canvas factor from either a fixed setting or a blend of the width and
 * height ratios.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float CanvasScaler::ScaleFactorFor(int screenWidth, int screenHeight) const {
  if (uiScaleMode_ == ScaleMode::ConstantPixelSize) return scaleFactor_ > 0 ? scaleFactor_ : 1.0f;
  if (screenWidth <= 0 || screenHeight <= 0 || referenceResolution_.x <= 0 || referenceResolution_.y <= 0)
    return 1.0f;
  const float match = std::clamp(matchWidthOrHeight_, 0.0f, 1.0f);
  const float logWidth = std::log2(static_cast<float>(screenWidth) / referenceResolution_.x);
  const float logHeight = std::log2(static_cast<float>(screenHeight) / referenceResolution_.y);
  // For 2160 x 1920 against 1080 x 1920 the logs are 1 and 0; match 0.5 gives 2^0.5, about 1.41.
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace Engine
