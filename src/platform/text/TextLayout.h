#pragma once
// Lays a rich-text string out in a rect: faces and sizes from the tags, kerning, word wrap at
// spaces (inside a word only when the word alone is wider than the rect), explicit line breaks,
// and the rect's horizontal and vertical alignment. Linear in the length of the text.
#include <string_view>
#include <vector>

#include "platform/math/Rect.h"
#include "platform/math/Vector.h"
#include "platform/text/Font.h"
#include "platform/text/RichTextParser.h"
#include "platform/text/TextInfo.h"

namespace Engine {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

struct TextSettings {
  const Font* font = nullptr;  // regular face; required
  const Font* boldFont = nullptr;        // falls back to the regular face
  const Font* italicFont = nullptr;      // falls back to a slanted regular face
  const Font* boldItalicFont = nullptr;  // falls back to the bold, then the italic face
  float fontSize = 36;
  Color color;
  HorizontalAlignment horizontal = HorizontalAlignment::Left;
  VerticalAlignment vertical = VerticalAlignment::Top;
  bool wordWrap = true;
  bool richText = true;
  float lineSpacing = 1;  // multiple of the font's line height
};

// Keeps its working buffers, and Layout into an existing TextInfo keeps that one's, so a text
// laid out again and again (a label whose text changes) allocates nothing once warmed up.
class TextLayout {
 public:
  // The slant of an italic drawn from an upright face: x moves this much per unit of height.
  static constexpr float kSlant = 0.2f;
  static TextInfo Layout(std::string_view text, const Rect& rect, const TextSettings& settings);
  void Layout(std::string_view text, const Rect& rect, const TextSettings& settings, TextInfo& info);

 private:
  struct Placed {
    const Font* face = nullptr;
    GlyphMetrics glyph;
    float x = 0;  // pen x from the start of its line
    bool slanted = false;
  };
  std::vector<StyledChar> styled_;
  std::vector<Placed> placed_;
  std::vector<int> lineStarts_;
  std::vector<float> lineHeights_;
};

}  // namespace Engine
