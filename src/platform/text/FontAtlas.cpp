/*
 * Packs glyph bitmaps left to right on shelves stacked upward in a fixed-width alpha image that
 * grows in height, and keeps one rectangle per code point for look-up.
 */
#include "platform/text/FontAtlas.h"

#include <algorithm>

namespace Engine {

const AtlasGlyph* FontAtlas::Find(char32_t code) const {
  auto it = glyphs_.find(code);
  return it == glyphs_.end() ? nullptr : &it->second;
}

void FontAtlas::Add(char32_t code, int width, int height, const std::uint8_t* topDown) {
  // A repeat is ignored: the first bitmap stays where it is.
  if (glyphs_.count(code)) return;
  width = std::clamp(width, 0, kWidth - 2 * kPadding);
  height = std::max(height, 0);
  if (shelfX_ + width + kPadding > width_) {
    shelfY_ += shelfHeight_ + kPadding;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  AtlasGlyph glyph{shelfX_ + kPadding, shelfY_ + kPadding, width, height};
  shelfX_ += width + kPadding;
  shelfHeight_ = std::max(shelfHeight_, height + kPadding);
  // A first glyph 20 high makes the shelf 21 and needs 22 rows: it fills rows 1 to 20, with an
  // empty row below and above.
  const int needed = shelfY_ + shelfHeight_ + kPadding;
  if (needed > height_) {
    // Rows are bottom first, so growing upward keeps every placed glyph where it is.
    height_ = std::max(needed, height_ * 2);
    pixels_.resize(static_cast<std::size_t>(width_) * height_, 0);
  }
  for (int row = 0; row < height; ++row) {
    const std::uint8_t* src = topDown + static_cast<std::size_t>(row) * width;
    const int y = glyph.y + (height - 1 - row);
    std::copy(src, src + width, pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_ + glyph.x);
  }
  glyphs_.emplace(code, glyph);
}

}  // namespace Engine
