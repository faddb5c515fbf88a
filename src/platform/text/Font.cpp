/*
 * Loads a TrueType file through stb_truetype and answers metric, kerning and bitmap requests from
 * it. Load tries files with Open until one parses. Raw then caches each character's measurements
 * in font units, which the other methods scale to the wanted pixel size, while Atlas keeps one
 * growing set of bitmaps per size. Even const queries can add to the glyph cache, and no lock is
 * taken here.
 */
#include "platform/text/Font.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>

#include "platform/log/Log.h"

namespace Engine {

struct Font::Impl {
  stbtt_fontinfo info{};
};

Font::Font() : impl_(std::make_unique<Impl>()) {}
// Defined here because destroying the unique_ptr needs the complete Impl.
Font::~Font() = default;

const std::vector<std::string>& Font::DefaultSearchPath() {
  static const std::vector<std::string> path{"/usr/share/fonts/truetype/dejavu"};
  return path;
}

namespace {
// Keeps the name a bare file name, so that joining it to a folder cannot lead elsewhere: "../x" is
// refused.
bool PlainName(std::string_view name) {
  return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
         name.find("..") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}
}  // namespace

bool Font::Open(std::string name, const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // stb_truetype is given no length, so an empty file must be turned away before it reads a byte.
  const int offset = data.empty() ? -1 : stbtt_GetFontOffsetForIndex(data.data(), 0);
  if (offset < 0) return false;
  // stbtt_InitFont keeps the pointer it is given, so the bytes must be in data_ first and stay
  // unchanged while the font is used.
  data_ = std::move(data);
  if (!stbtt_InitFont(&impl_->info, data_.data(), offset)) {
    data_.clear();
    return false;
  }
  name_ = std::move(name);
  stbtt_GetFontVMetrics(&impl_->info, &ascent_, &descent_, &lineGap_);
  // Pixels per font unit at a height of one pixel: ascent 1900 and descent -500 give 1/2400.
  unitScale_ = stbtt_ScaleForPixelHeight(&impl_->info, 1.0f);
  valid_ = true;
  return true;
}

// Never returns null. A refused name is treated like a missing file, and the fallback searches the
// default folders, not the caller's.
std::shared_ptr<Font> Font::Load(std::string_view name, const std::vector<std::string>& searchPath) {
  std::shared_ptr<Font> font(new Font());
  if (PlainName(name))
    for (const std::string& folder : searchPath)
      if (font->Open(std::string(name), folder + "/" + std::string(name) + ".ttf")) return font;
  if (name != kDefaultName) {
    Log::Error("Font \"" + std::string(name) + "\" not found; using " + std::string(kDefaultName));
    for (const std::string& folder : DefaultSearchPath())
      if (font->Open(std::string(kDefaultName), folder + "/" + std::string(kDefaultName) + ".ttf")) return font;
  }
  Log::Error("Default font " + std::string(kDefaultName) + " not found; text has no glyphs");
  font->name_ = std::string(kDefaultName);
  return font;
}

const Font::RawGlyph& Font::Raw(char32_t code) const {
  auto it = glyphs_.find(code);
  if (it != glyphs_.end()) return it->second;
  RawGlyph raw;
  if (valid_) {
    raw.index = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(code));
    stbtt_GetGlyphHMetrics(&impl_->info, raw.index, &raw.advance, &raw.bearing);
    // Fails for a glyph with no outline, such as a space, which then gets an empty box but keeps
    // its advance.
    if (!stbtt_GetGlyphBox(&impl_->info, raw.index, &raw.x0, &raw.y0, &raw.x1, &raw.y1))
      raw.x0 = raw.y0 = raw.x1 = raw.y1 = 0;
  }
  return glyphs_.emplace(code, raw).first->second;
}

// Index 0 is the font's missing-glyph shape.
bool Font::HasGlyph(char32_t code) const { return valid_ && Raw(code).index != 0; }

GlyphMetrics Font::Glyph(char32_t code, float pixelSize) const {
  const RawGlyph& raw = Raw(code);
  const float s = Scale(pixelSize);
  return {raw.advance * s, raw.bearing * s, raw.x0 * s, raw.y0 * s, raw.x1 * s, raw.y1 * s};
}

float Font::Kerning(char32_t left, char32_t right, float pixelSize) const {
  if (!valid_) return 0;
  return stbtt_GetGlyphKernAdvance(&impl_->info, Raw(left).index, Raw(right).index) * Scale(pixelSize);
}

const FontAtlas& Font::Atlas(int pixelSize, std::u32string_view codes) {
  auto [it, added] = atlases_.try_emplace(pixelSize, pixelSize);
  FontAtlas& atlas = it->second;
  if (!valid_ || pixelSize <= 0) return atlas;
  const float s = Scale(static_cast<float>(pixelSize));
  for (char32_t code : codes) {
    if (atlas.Contains(code)) continue;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* bitmap =
        stbtt_GetGlyphBitmap(&impl_->info, s, s, Raw(code).index, &w, &h, &xoff, &yoff);
    atlas.Add(code, w, h, bitmap);
    // The bitmap is gone after this, so the atlas must not hold on to the pointer.
    stbtt_FreeBitmap(bitmap, nullptr);
  }
  return atlas;
}

}  // namespace Engine
