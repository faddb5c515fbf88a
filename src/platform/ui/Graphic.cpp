#include "platform/ui/Graphic.h"

#include "platform/object/GameObject.h"
#include "platform/object/RectTransform.h"
#include "platform/ui/Canvas.h"

namespace Engine::UI {

void Graphic::Awake() {
  if (!rectTransform()) gameObject()->AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(gameObject()->transform()); }

Canvas* Graphic::canvas() const {
  for (Transform* t = gameObject()->transform(); t; t = t->parent())
    if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return c;
  return nullptr;
}

Rect Graphic::canvasRect() const {
  const RectTransform* rt = rectTransform();
  if (!rt) return {};
  const Rect local = rt->rect();
  // UI trees are unrotated and unscaled below their canvas, so the offset is the placement.
  Vector3 at = rt->position();
  if (const Canvas* c = canvas()) at = at - c->transform()->position();
  return {at.x + local.x, at.y + local.y, local.width, local.height};
}

bool Graphic::ContainsCanvasPoint(Vector2 point) const {
  const Rect r = canvasRect();
  return point.x >= r.x && point.y >= r.y && point.x <= r.x + r.width && point.y <= r.y + r.height;
}

}  // namespace Engine::UI
