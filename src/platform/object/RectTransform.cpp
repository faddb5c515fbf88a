/*
 * Derives a rectangle's size and local position from its parent's rectangle, recomputing sizes on
 * request and pushing position changes down through nested RectTransforms.
 */
#include "platform/object/RectTransform.h"

#include "platform/object/GameObject.h"

namespace Engine {

Rect RectTransform::ParentRect() const {
  const auto* up = dynamic_cast<const RectTransform*>(parent());
  return up ? up->rect() : Rect{};
}

Rect RectTransform::rect() const {
  const Vector2 span = ParentRect().size();
  // In a parent 200 wide, anchors 0 to 1 with a sizeDelta of -20 give a width of 180; with equal
  // anchors the width is just sizeDelta.
  const float w = span.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
  const float h = span.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
  return {-pivot_.x * w, -pivot_.y * h, w, h};
}

void RectTransform::SetPlacement(Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition, Vector2 sizeDelta) {
  // A move alone does not count as a shape change, so the parent's children count stays untouched.
  const bool shape = anchorMin != anchorMin_ || anchorMax != anchorMax_ || sizeDelta != sizeDelta_;
  if (!shape && anchoredPosition == anchoredPosition_) return;
  anchorMin_ = anchorMin;
  anchorMax_ = anchorMax;
  anchoredPosition_ = anchoredPosition;
  sizeDelta_ = sizeDelta;
  Layout();
  if (shape) NoteShapeChanged();
}

void RectTransform::Layout() {
  const Rect up = ParentRect();
  // The anchors' reference point: where the pivot would sit at an anchoredPosition of zero.
  const float rx = anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x;
  const float ry = anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y;
  set_localPosition({up.x + up.width * rx + anchoredPosition_.x, up.y + up.height * ry + anchoredPosition_.y,
                     localPosition_.z});
  // The children's positions depend on this rect, so they follow; a child of another transform
  // kind ends the descent.
  if (GameObject* go = gameObject())
    for (auto& child : go->children())
      if (auto* r = dynamic_cast<RectTransform*>(child->transform())) r->Layout();
}

}  // namespace Engine
