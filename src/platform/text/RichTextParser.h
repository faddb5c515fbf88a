#pragma once
// Reads a rich-text string (UTF-8 with <b>, <i>, <color=#RRGGBB[AA]>, <size=N> and their closing
// tags) into one styled code point per shown character. Anything that is not one of these tags,
// or is one written wrongly, is shown as the plain text it is; a closing tag with nothing open
// is dropped. One pass over the string.
#include <string_view>
#include <vector>

#include "platform/math/Vector.h"

namespace Engine {

struct StyledChar {
  char32_t code = 0;
  float size = 0;
  Color color;
  bool bold = false;
  bool italic = false;
};

class RichTextParser {
 public:
  static std::vector<StyledChar> Parse(std::string_view text, float size, Color color, bool richText = true);
  // The same into `out`, reusing its storage.
  static void Parse(std::string_view text, float size, Color color, bool richText, std::vector<StyledChar>& out);
  // One code point from UTF-8 at text[i], advancing i; malformed bytes read as U+FFFD.
  static char32_t DecodeUtf8(std::string_view text, std::size_t& i);
};

}  // namespace Engine
