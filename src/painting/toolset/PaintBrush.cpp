/*
 * Keeps a brush image as a plain array and turns fractional coordinates into indexes of it.
 * Loading the asset or assigning a texture fills the array; the lookups read only the array, never
 * the texture. The sizes and the array must change together, because the lookups index by the
 * sizes without checking them again.
 */
#include "painting/toolset/PaintBrush.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log/Log.h"

namespace com::brenhal::toolset::texture_painting {

using Engine::Color;

namespace {
// ⌊size × t⌋ held to 0 .. size - 1 (NaN reads as 0).
int Cell(int size, float t) {
  // The range is tested in float, before the cast, so a value too large for an int never reaches
  // it. With size 4, 0.6 gives 2 and 1.0 gives 3.
  const float at = std::floor(static_cast<float>(size) * t);
  return at >= 0 ? (at < static_cast<float>(size) ? static_cast<int>(at) : size - 1) : 0;
}
}  // namespace

void PaintBrush::OnAssetLoaded() {
  // A cache that matches its sizes is kept even when a texture is set, so pixels given by content
  // win over the image.
  const bool whole = _textureWidth > 0 && _textureHeight > 0 && _sizeOfColorBuffer == _textureWidth * _textureHeight &&
                     _paintBrushColor.size() == static_cast<std::size_t>(_sizeOfColorBuffer);
  if (_paintBrushTexture && !whole) {
    FillCache();
  } else if (!whole && (_sizeOfColorBuffer != 0 || !_paintBrushColor.empty())) {
    Engine::Log::Error("PaintBrush '" + name() + "': its pixel cache does not match its size " +
                       std::to_string(_textureWidth) + "x" + std::to_string(_textureHeight) +
                       "; it paints as a plain square");
    _textureWidth = _textureHeight = _sizeOfColorBuffer = 0;
    _paintBrushColor.clear();
  }
}

void PaintBrush::SetPaintBrushTexture(std::shared_ptr<Engine::Texture2D> texture) {
  _paintBrushTexture = std::move(texture);
  FillCache();
}

void PaintBrush::FillCache() {
  if (!_paintBrushTexture) {
    _textureWidth = _textureHeight = _sizeOfColorBuffer = 0;
    _paintBrushColor.clear();
    return;
  }
  _textureWidth = _paintBrushTexture->width();
  _textureHeight = _paintBrushTexture->height();
  _sizeOfColorBuffer = _textureWidth * _textureHeight;
  _paintBrushColor = _paintBrushTexture->GetPixels();
}

Color PaintBrush::GetColor(float value) const {
  if (_paintBrushColor.empty()) return Color::white();
  return _paintBrushColor[static_cast<std::size_t>(Cell(_sizeOfColorBuffer, value))];
}

int PaintBrush::ColumnOf(float x) const {
  return _paintBrushColor.empty() ? -1 : Cell(_textureWidth, x);
}

int PaintBrush::RowOf(float y) const {
  return _paintBrushColor.empty() ? -1 : Cell(_textureHeight, y);
}

Color PaintBrush::GetColor(float x, float y) const {
  const int column = ColumnOf(x);
  if (column < 0) return Color::white();
  // The row needs no check of its own: RowOf gives -1 in the same case as ColumnOf, an empty
  // array.
  return _paintBrushColor[static_cast<std::size_t>(column + RowOf(y) * _textureWidth)];
}

}  // namespace com::brenhal::toolset::texture_painting
