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

Rect Graphic::canvasRect(const Canvas* relativeTo) const {
  const RectTransform* rt = rectTransform();
  if (!rt) return {};
  const Rect local = rt->rect();
  // UI trees are unrotated below their canvas; scales (pop-ins, pulses) shrink the rect
  // about its pivot.
  Vector3 at = rt->position();
  Vector3 scale = rt->lossyScale();
  if (const Canvas* c = relativeTo) {
    // In the canvas's own units: a world-space canvas may be scaled down and turned.
    at = c->transform()->InverseTransformPoint(at);
    const Vector3 cs = c->transform()->lossyScale();
    if (cs.x != 0) scale.x /= cs.x;
    if (cs.y != 0) scale.y /= cs.y;
  }
  return {at.x + local.x * scale.x, at.y + local.y * scale.y, local.width * scale.x, local.height * scale.y};
}

bool Graphic::ContainsPointIn(const Canvas* relativeTo, Vector2 point) const {
  const Rect r = canvasRect(relativeTo);
  // A rect scaled to nothing (a slot before its pop-in) takes no hits.
  if (r.width <= 0 || r.height <= 0) return false;
  return point.x >= r.x && point.y >= r.y && point.x <= r.x + r.width && point.y <= r.y + r.height;
}

}  // namespace Engine::UI
