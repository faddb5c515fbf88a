/*
 * Registers enabled canvases with the UI system and keeps the scale factor and root rect matched
 * to the window. Refresh does the sizing, and enabling or changing the render mode forces it,
 * since an unchanged window size would otherwise skip the work.
 */
#include "platform/ui/Canvas.h"

#include "platform/object/GameObject.h"
#include "platform/object/RectTransform.h"
#include "platform/context/Context.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/UISystem.h"
#include "platform/window/Screen.h"

namespace Engine {

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(gameObject()->transform()); }

Canvas* Canvas::RootAbove() const {
  Canvas* root = nullptr;
  // Climbs to the top without stopping, so the last enabled canvas found, the outermost, wins.
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) root = c;
  return root;
}

void Canvas::Awake() {
  if (!rectTransform()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
  if (Context* c = Context::Current(); c && c->ui) c->ui->AddCanvas(this);
  Refresh(true);
}

void Canvas::OnDisable() {
  if (Context* c = Context::Current(); c && c->ui) c->ui->RemoveCanvas(this);
}

void Canvas::set_renderMode(RenderMode mode) {
  renderMode_ = mode;
  Refresh(true);
}

void Canvas::Refresh(bool force) {
  if (!isScreenSpace()) {
    scaleFactor_ = 1;
    return;
  }
  const int w = Screen::width();
  const int h = Screen::height();
  // A nested canvas lays out in its root's units: it converts pixels with the root's factor.
  Canvas* outer = RootAbove();
  // The root may not have updated yet this frame, so it is refreshed before its factor is read.
  if (outer) outer->Refresh();
  const float factor = outer ? outer->scaleFactor_ : 1.0f;
  // A nested canvas also compares factors, as its root's can change while the window does not.
  if (!force && w == seenWidth_ && h == seenHeight_ && (!outer || factor == scaleFactor_)) return;
  seenWidth_ = w;
  seenHeight_ = h;
  const auto* scaler = outer ? nullptr : gameObject()->GetComponent<CanvasScaler>();
  scaleFactor_ = outer ? factor : (scaler ? scaler->ScaleFactorFor(w, h) : 1.0f);
  RectTransform* root = rectTransform();
  if (!root) return;
  // Pivot and anchors at the bottom-left corner: the root's local space is canvas space.
  root->set_pivot({0, 0});
  root->set_anchorMin({0, 0});
  root->set_anchorMax({0, 0});
  root->set_anchoredPosition({0, 0});
  // A 1080 x 1920 window at factor 0.5 gives a 2160 x 3840 rect.
  root->set_sizeDelta(Vector2{static_cast<float>(w), static_cast<float>(h)} * (1.0f / scaleFactor_));
}

}  // namespace Engine
