#pragma once
// A sprite (by name; empty for none, drawn as a plain coloured rect) tinted by the graphic's
// colour, optionally filled: a horizontal or vertical fill shows fillAmount of the rect from
// the fill origin's side (horizontal 0 left, 1 right; vertical 0 bottom, 1 top), a radial
// fill sweeps fillAmount of a full turn from its origin (0 bottom, 1 right, 2 top, 3 left).
// Each image owns its material instance, whose "_GrayScale" (1 grey, 0 colour) a renderer
// reads with the rest of drawData().
#include <cstdint>
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/Material.h"

namespace Engine::UI {

class Image : public Graphic {
 public:
  enum class FillMethod : std::uint8_t { None, Horizontal, Vertical, Radial360 };

  // What a renderer needs to draw this image, in the canvas's units.
  struct DrawData {
    std::string sprite;
    Rect rect;         // the whole rect
    Rect visibleRect;  // the part a horizontal or vertical fill shows; the whole rect otherwise
    Color color;
    FillMethod fillMethod;
    int fillOrigin;
    float fillAmount;
    float grayScale;
  };

  const std::string& sprite() const { return sprite_; }
  void set_sprite(std::string name) { sprite_ = std::move(name); }
  FillMethod fillMethod() const { return fillMethod_; }
  void set_fillMethod(FillMethod method) { fillMethod_ = method; }
  int fillOrigin() const { return fillOrigin_; }
  void set_fillOrigin(int origin);
  float fillAmount() const { return fillAmount_; }
  // Clamped to [0, 1].
  void set_fillAmount(float amount);

  Material& material() { return material_; }
  const Material& material() const { return material_; }

  DrawData drawData() const;

  template <class D>
  static void Describe(D& d) {
    Graphic::Describe(d);
    d.Field("sprite", &Image::sprite_);
    d.Field("fillMethod", &Image::fillMethod_);
    d.Field("fillOrigin", &Image::fillOrigin_);
    d.Field("fillAmount", &Image::fillAmount_);
  }

 private:
  static Material DefaultMaterial();

  std::string sprite_;
  FillMethod fillMethod_ = FillMethod::None;
  int fillOrigin_ = 0;
  float fillAmount_ = 1;
  Material material_ = DefaultMaterial();
};

}  // namespace Engine::UI
