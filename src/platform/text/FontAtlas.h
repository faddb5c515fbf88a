#pragma once
// Glyph bitmaps of one font at one pixel size packed into a single alpha texture, bottom row
// first (row 0 is the bottom of the image), as textures are uploaded.
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Engine {

struct AtlasGlyph {
  int x = 0, y = 0, width = 0, height = 0;  // pixels, y up from the atlas' bottom row
};

class FontAtlas {
 public:
  int Width() const { return width_; }
  int Height() const { return height_; }
  int PixelSize() const { return pixelSize_; }
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
  std::uint8_t At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
  const AtlasGlyph* Find(char32_t code) const;
  bool Contains(char32_t code) const { return glyphs_.count(code) != 0; }

  // Places a glyph bitmap given top row first (as rasterisers write it); grows the atlas upward.
  void Add(char32_t code, int width, int height, const std::uint8_t* topDown);
  explicit FontAtlas(int pixelSize = 0) : pixelSize_(pixelSize) {}

 private:
  static constexpr int kWidth = 512;
  static constexpr int kPadding = 1;
  int pixelSize_ = 0;
  int width_ = kWidth, height_ = 0;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  std::vector<std::uint8_t> pixels_;
  std::unordered_map<char32_t, AtlasGlyph> glyphs_;
};

}  // namespace Engine
