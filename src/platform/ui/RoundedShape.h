#pragma once
// A procedural rounded rectangle filling its rect: the graphic's colour, a corner radius
// (at most half the shorter side when drawn) and an outline width (0 for a filled shape,
// otherwise a ring of that width inside the rect's edge).
#include "platform/ui/Graphic.h"

namespace Engine::UI {

class RoundedShape : public Graphic {
 public:
  struct DrawData {
    Rect rect;
    Color color;
    float cornerRadius;
    float outlineWidth;
  };

  float cornerRadius() const { return cornerRadius_; }
  void set_cornerRadius(float radius) { cornerRadius_ = radius < 0 ? 0 : radius; }
  float outlineWidth() const { return outlineWidth_; }
  void set_outlineWidth(float width) { outlineWidth_ = width < 0 ? 0 : width; }

  // The radius and outline clamped to what the current rect can hold.
  DrawData drawData() const;

  template <class D>
  static void Describe(D& d) {
    Graphic::Describe(d);
    d.Field("cornerRadius", &RoundedShape::cornerRadius_);
    d.Field("outlineWidth", &RoundedShape::outlineWidth_);
  }

 private:
  float cornerRadius_ = 0;
  float outlineWidth_ = 0;
};

}  // namespace Engine::UI
