/*
 * Limits the radius and outline at drawing time, leaving the stored values intact when the rect
 * shrinks.
 */
#include "platform/ui/RoundedShape.h"

#include <algorithm>

namespace Engine::UI {

RoundedShape::DrawData RoundedShape::drawData() const {
  const Rect r = canvasRect();
  // A 200 by 60 rect gives 30; the zero floor keeps the clamp bounds in order.
  const float half = std::max(0.0f, std::min(r.width, r.height) * 0.5f);
  return {r, color(), std::clamp(cornerRadius_, 0.0f, half), std::clamp(outlineWidth_, 0.0f, half)};
}

}  // namespace Engine::UI
