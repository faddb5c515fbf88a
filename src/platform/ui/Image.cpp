/*
 * Keeps the fill settings in range and turns them, with the canvas rect and the material's grey
 * value, into a self-contained record for drawing.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace Engine::UI {

Material Image::DefaultMaterial() {
  Material m;
  // Set at the start so that drawData's read finds the property and logs no warning.
  m.SetFloat(Material::kGrayScale, 0);
  return m;
}

void Image::set_fillOrigin(int origin) {
  // The range depends on the current fill method, so set the method first: origin 3 given before
  // Radial360 becomes 0.
  const int most = fillMethod_ == FillMethod::Radial360 ? 3 : 1;
  if (origin < 0 || origin > most) {
    Log::Warning("Image fill origin " + std::to_string(origin) + " is out of range; using 0");
    origin = 0;
  }
  fillOrigin_ = origin;
}

void Image::set_fillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

Image::DrawData Image::drawData() const {
  const Rect whole = canvasRect();
  Rect visible = whole;
  const float amount = std::clamp(fillAmount_, 0.0f, 1.0f);
  if (fillMethod_ == FillMethod::Horizontal) {
    visible.width = whole.width * amount;
    // Keeps the right edge fixed: a width of 200 at 0.25 shows 50, starting 150 further right.
    if (fillOrigin_ == 1) visible.x = whole.x + whole.width - visible.width;
  } else if (fillMethod_ == FillMethod::Vertical) {
    visible.height = whole.height * amount;
    if (fillOrigin_ == 1) visible.y = whole.y + whole.height - visible.height;
  }
  return {sprite_, whole, visible, color(), fillMethod_, fillOrigin_, amount, material_.GetFloat(Material::kGrayScale)};
}

}  // namespace Engine::UI
