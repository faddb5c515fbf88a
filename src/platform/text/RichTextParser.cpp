/*
 * Walks the string once from left to right and writes one StyledChar per decoded code point,
 * copying the style in force at that moment. Open colours and sizes are kept on stacks, bold and
 * italic as depths, so the four nest independently and may close in any order. A '<' that starts
 * no accepted tag goes through DecodeUtf8 like other text.
 */
#include "platform/text/RichTextParser.h"

#include <charconv>
#include <cstdint>

namespace Engine {

namespace {

constexpr std::size_t kLongestTag = 32;  // bounds the look-ahead for '>' so parsing stays linear

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Accepts # with six or eight hex digits; without the last pair alpha stays 1. "#FF8000" gives
// 255, 128 and 0 over 255, that is 1, 0.502 and 0. The output is written only on success.
bool ParseColor(std::string_view v, Color& out) {
  if (v.size() != 7 && v.size() != 9) return false;
  if (v[0] != '#') return false;
  float channel[4] = {0, 0, 0, 1};
  for (std::size_t k = 0; k + 1 < v.size(); k += 2) {
    const int hi = HexDigit(v[k + 1]), lo = HexDigit(v[k + 2]);
    if (hi < 0 || lo < 0) return false;
    channel[k / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  out = Color(channel[0], channel[1], channel[2], channel[3]);
  return true;
}

bool ParseSize(std::string_view v, float& out) {
  float value = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
  // The whole value must be a number, so "12px" fails. Writing the test as !(value > 0) also turns
  // away NaN, which from_chars can read.
  if (ec != std::errc() || end != v.data() + v.size() || !(value > 0) || value > 10000) return false;
  out = value;
  return true;
}

}  // namespace

char32_t RichTextParser::DecodeUtf8(std::string_view text, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
  const std::uint8_t lead = byte(i);
  int extra = 0;
  char32_t code = 0;
  if (lead < 0x80) { ++i; return lead; }
  if ((lead & 0xE0) == 0xC0) { extra = 1; code = lead & 0x1F; }
  else if ((lead & 0xF0) == 0xE0) { extra = 2; code = lead & 0x0F; }
  else if ((lead & 0xF8) == 0xF0) { extra = 3; code = lead & 0x07; }
  else { ++i; return 0xFFFD; }
  // A sequence cut off by the end costs one byte, not the rest, so what follows the lead is still
  // read by itself.
  if (i + extra >= text.size()) { ++i; return 0xFFFD; }
  for (int k = 1; k <= extra; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) { ++i; return 0xFFFD; }
    // Six bits join per continuation byte: E2 82 AC goes 0x2, 0x82, 0x20AC.
    code = (code << 6) | (byte(i + k) & 0x3F);
  }
  i += extra + 1;
  return code > 0x10FFFF ? 0xFFFD : code;
}

std::vector<StyledChar> RichTextParser::Parse(std::string_view text, float size, Color color, bool richText) {
  std::vector<StyledChar> out;
  Parse(text, size, color, richText, out);
  return out;
}

void RichTextParser::Parse(std::string_view text, float size, Color color, bool richText,
                           std::vector<StyledChar>& out) {
  out.clear();
  out.reserve(text.size());
  int bold = 0, italic = 0;
  // The caller's colour and size sit at the bottom and are never popped, so back() has a value
  // however many closing tags come.
  std::vector<Color> colors{color};
  std::vector<float> sizes{size};
  std::size_t i = 0;
  while (i < text.size()) {
    if (richText && text[i] == '<') {
      const std::size_t limit = std::min(text.size(), i + kLongestTag);
      std::size_t close = i + 1;
      while (close < limit && text[close] != '>' && text[close] != '<') ++close;
      if (close < limit && text[close] == '>') {
        const std::string_view tag = text.substr(i + 1, close - i - 1);
        bool known = true;
        Color c;
        float s = 0;
        if (tag == "b") ++bold;
        else if (tag == "/b") bold = bold > 0 ? bold - 1 : 0;
        else if (tag == "i") ++italic;
        else if (tag == "/i") italic = italic > 0 ? italic - 1 : 0;
        else if (tag.substr(0, 6) == "color=" && ParseColor(tag.substr(6), c)) colors.push_back(c);
        else if (tag == "/color") { if (colors.size() > 1) colors.pop_back(); }
        else if (tag.substr(0, 5) == "size=" && ParseSize(tag.substr(5), s)) sizes.push_back(s);
        else if (tag == "/size") { if (sizes.size() > 1) sizes.pop_back(); }
        else known = false;
        if (known) {
          i = close + 1;
          continue;
        }
      }
    }
    StyledChar ch;
    ch.code = DecodeUtf8(text, i);
    ch.size = sizes.back();
    ch.color = colors.back();
    ch.bold = bold > 0;
    ch.italic = italic > 0;
    out.push_back(ch);
  }
}

}  // namespace Engine
