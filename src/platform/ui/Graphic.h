#pragma once
// What every drawn UI element shares (images, procedural shapes, and text once it exists):
// a colour with alpha, whether it takes pointer hits (raycastTarget), and where it sits:
// its rect in the space of the canvas above it. Lives on an object with a RectTransform
// (given one when it awakes) under a Canvas. A renderer reads the plain data below.
// The drawn elements live in Engine::UI, beside the engine-wide names (Engine::Image is a
// captured frame).
#include "platform/math/Rect.h"
#include "platform/math/Vector.h"
#include "platform/object/Component.h"

namespace Engine {
class Canvas;
class RectTransform;
}  // namespace Engine

namespace Engine::UI {

class Graphic : public Behaviour {
 public:
  Color color() const { return color_; }
  void set_color(Color c) { color_ = c; }
  bool raycastTarget() const { return raycastTarget_; }
  void set_raycastTarget(bool value) { raycastTarget_ = value; }

  RectTransform* rectTransform() const;
  // The nearest enabled canvas on this object or above it; null when there is none.
  Canvas* canvas() const;
  // The rect in the canvas's units, relative to the canvas's origin (its rect's lower-left
  // corner for a screen-space canvas). Without a canvas, in world units.
  Rect canvasRect() const { return canvasRect(canvas()); }
  // The same relative to a given canvas above this element (a root canvas when this one is
  // under a nested canvas); null gives world units.
  Rect canvasRect(const Canvas* relativeTo) const;
  // Whether a point in the canvas's units falls inside canvasRect (edges included); a rect
  // scaled to nothing contains no point.
  bool ContainsCanvasPoint(Vector2 point) const { return ContainsPointIn(canvas(), point); }
  bool ContainsPointIn(const Canvas* relativeTo, Vector2 point) const;

  template <class D>
  static void Describe(D& d) {
    d.Field("color", &Graphic::color_);
    d.Field("raycastTarget", &Graphic::raycastTarget_);
  }

 protected:
  void Awake() override;

 private:
  Color color_{1, 1, 1, 1};
  bool raycastTarget_ = true;
};

}  // namespace Engine::UI
