/*
 * Measures the whole row first, because its alignment needs the total width, then walks the
 * children with a running x, placing each and stepping past it.
 */
#include "platform/ui/HorizontalLayoutGroup.h"

#include <algorithm>

#include "platform/object/RectTransform.h"

namespace Engine::UI {

void HorizontalLayoutGroup::Arrange(const std::vector<RectTransform*>& children, Vector2 size) {
  // The share below divides by the number of children.
  if (children.empty()) return;
  const RectOffset& pad = padding();
  const Vector2 inner{size.x - pad.horizontal(), size.y - pad.vertical()};
  const float n = static_cast<float>(children.size());
  const float gaps = spacing_ * (n - 1);
  // Three children in 320 with spacing 10 get (320 - 20) / 3 = 100 each; zero when the gaps alone
  // exceed the width.
  const float share = std::max(0.0f, (inner.x - gaps) / n);
  float total = gaps;
  for (const RectTransform* child : children) total += childControlWidth_ ? share : child->rect().width;
  const Vector2 align = AlignmentFractions();
  float x = pad.left + (inner.x - total) * align.x;
  for (RectTransform* child : children) {
    const Rect own = child->rect();
    const Vector2 cell{childControlWidth_ ? share : own.width, childControlHeight_ ? std::max(0.0f, inner.y) : own.height};
    Place(child, {x, pad.top + (inner.y - cell.y) * align.y}, cell);
    x += cell.x + spacing_;
  }
}

}  // namespace Engine::UI
