#pragma once
// A brush (data asset "PaintBrush"): the pixels of a brush image kept in the asset, bottom
// row first (x + y × W), so that painting reads only arrays. The cache is filled from
// `_paintBrushTexture` when the asset is loaded with an empty or mismatched cache; content
// may also give the pixels themselves. Shared by every controller that uses it; read-only
// while painting.
#include <memory>
#include <vector>

#include "platform/content/DataAsset.h"
#include "platform/math/Vector.h"
#include "platform/texture/Texture2D.h"
#include "platform/texture/TextureContent.h"

namespace com::brenhal::toolset::texture_painting {

class PaintBrush : public Engine::DataAsset {
 public:
  template <class D>
  static void Describe(D& d) {
    d.Field("_paintBrushTexture", &PaintBrush::_paintBrushTexture);
    d.Field("_textureWidth", &PaintBrush::_textureWidth);
    d.Field("_textureHeight", &PaintBrush::_textureHeight);
    d.Field("_sizeOfColorBuffer", &PaintBrush::_sizeOfColorBuffer);
    d.Field("_paintBrushColor", &PaintBrush::_paintBrushColor);
  }

  void OnAssetLoaded() override;
  // Takes the texture's pixels into the cache (what the editor does when the asset changes).
  void SetPaintBrushTexture(std::shared_ptr<Engine::Texture2D> texture);

  const std::shared_ptr<Engine::Texture2D>& PaintBrushTexture() const { return _paintBrushTexture; }
  int PaintBrushTextureWidth() const { return _textureWidth; }
  int PaintBrushTextureHeight() const { return _textureHeight; }
  int SizeOfColorBuffer() const { return _sizeOfColorBuffer; }
  const std::vector<Engine::Color>& ColorBufferOfPaintBrushTexture() const { return _paintBrushColor; }

  // Element ⌊size × value⌋ of the cache, value in [0, 1).
  Engine::Color GetColor(float value) const;
  // The pixel in column ⌊W × x⌋ and row ⌊H × y⌋, both in [0, 1). An argument of 1 or more
  // (or below 0) is held to the image's edge rather than read outside it; a brush without
  // pixels reads as opaque white (it paints a plain square).
  Engine::Color GetColor(float interpolatedCordinateX, float interpolatedCordinateY) const;

  // The cache index GetColor(x, y) reads, -1 for a brush without pixels: painting loops
  // take it once per row or column instead of per pixel.
  int ColumnOf(float interpolatedCordinateX) const;
  int RowOf(float interpolatedCordinateY) const;

 private:
  void FillCache();

  std::shared_ptr<Engine::Texture2D> _paintBrushTexture;
  int _textureWidth = 0;
  int _textureHeight = 0;
  int _sizeOfColorBuffer = 0;
  std::vector<Engine::Color> _paintBrushColor;
};

}  // namespace com::brenhal::toolset::texture_painting
