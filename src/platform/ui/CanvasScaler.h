#pragma once
// How a canvas's units relate to window pixels. ScaleWithScreenSize keeps a layout drawn for
// the reference resolution (1080 x 1920 portrait) at the same proportions on any window,
// following the width (match 0), the height (match 1) or a blend in between (taken on a
// logarithmic scale, so a window twice as wide and half as tall as the reference gives 1
// at match 0.5). ConstantPixelSize uses a fixed factor (1: canvas units are pixels). Sits
// on the canvas's object; the Canvas reads it whenever the window's size changes.
#include <cstdint>

#include "platform/math/Vector.h"
#include "platform/object/Component.h"

namespace Engine {

class CanvasScaler : public Component {
 public:
  enum class ScaleMode : std::uint8_t { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode uiScaleMode() const { return uiScaleMode_; }
  void set_uiScaleMode(ScaleMode mode) { uiScaleMode_ = mode; }
  Vector2 referenceResolution() const { return referenceResolution_; }
  void set_referenceResolution(Vector2 value) { referenceResolution_ = value; }
  float matchWidthOrHeight() const { return matchWidthOrHeight_; }
  void set_matchWidthOrHeight(float value) { matchWidthOrHeight_ = value; }
  float scaleFactor() const { return scaleFactor_; }
  void set_scaleFactor(float value) { scaleFactor_ = value; }

  // Window pixels per canvas unit for a window of this size; 1 for an empty window or a
  // degenerate reference, so a canvas never divides by zero.
  float ScaleFactorFor(int screenWidth, int screenHeight) const;

  template <class D>
  static void Describe(D& d) {
    d.Field("uiScaleMode", &CanvasScaler::uiScaleMode_);
    d.Field("referenceResolution", &CanvasScaler::referenceResolution_);
    d.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight_);
    d.Field("scaleFactor", &CanvasScaler::scaleFactor_);
  }

 private:
  ScaleMode uiScaleMode_ = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution_{1080, 1920};
  float matchWidthOrHeight_ = 0;
  float scaleFactor_ = 1;
};

}  // namespace Engine
