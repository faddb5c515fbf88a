#pragma once
// A TrueType font read whole into memory, with its glyph metrics and glyph atlases per pixel size.
// Fonts are found by name in a search path; a name that cannot be read logs one error and the
// default font stands in, so text always has a face to lay out with.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/text/FontAtlas.h"

namespace Engine {

// One glyph at a pixel size, y up from the baseline.
struct GlyphMetrics {
  float advance = 0;      // pen movement after the glyph
  float leftBearing = 0;  // pen to the left edge of the outline
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // outline bounds, relative to the pen on the baseline
};

class Font {
 public:
  static constexpr std::string_view kDefaultName = "DejaVuSans";
  static const std::vector<std::string>& DefaultSearchPath();

  // "DejaVuSans-Bold" reads DejaVuSans-Bold.ttf from the first folder that has it. Names are plain
  // file names: separators or ".." are refused like a missing file.
  static std::shared_ptr<Font> Load(std::string_view name,
                                    const std::vector<std::string>& searchPath = DefaultSearchPath());

  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;
  ~Font();

  const std::string& Name() const { return name_; }
  // False only when not even the default font could be read: metrics are then all zero.
  bool IsValid() const { return valid_; }

  float Ascent(float pixelSize) const { return ascent_ * Scale(pixelSize); }
  float Descent(float pixelSize) const { return descent_ * Scale(pixelSize); }  // negative
  float LineHeight(float pixelSize) const { return (ascent_ - descent_ + lineGap_) * Scale(pixelSize); }
  GlyphMetrics Glyph(char32_t code, float pixelSize) const;
  float Kerning(char32_t left, char32_t right, float pixelSize) const;
  bool HasGlyph(char32_t code) const;

  // The atlas for this pixel size, with every code point of `codes` rasterised into it.
  const FontAtlas& Atlas(int pixelSize, std::u32string_view codes);

 private:
  struct Impl;
  struct RawGlyph {
    int index = 0, advance = 0, bearing = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  };
  Font();
  bool Open(std::string name, const std::string& path);
  float Scale(float pixelSize) const { return pixelSize * unitScale_; }
  const RawGlyph& Raw(char32_t code) const;

  std::string name_;
  bool valid_ = false;
  std::unique_ptr<Impl> impl_;
  std::vector<unsigned char> data_;
  float unitScale_ = 0;  // pixels per font unit at a pixel size of 1
  int ascent_ = 0, descent_ = 0, lineGap_ = 0;
  mutable std::unordered_map<char32_t, RawGlyph> glyphs_;
  std::map<int, FontAtlas> atlases_;
};

}  // namespace Engine
