/*
 * Turns a rich-text string into positioned quads in three passes over the parsed characters. The
 * first picks faces, measures glyphs and sets pens relative to the line's start while choosing the
 * breaks; the second takes height and width from the finished lines; the third needs those to
 * align the block and turn pens into quads. The working arrays are refilled on each call, and
 * words are collected last from the character kinds.
 */
#include "platform/text/TextLayout.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace Engine {

namespace {

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x00A0 || c == 0x3000; }

// Bold italic text with just a regular and a bold face gets the bold one with slanted set, and
// Layout then shears the quad. The result is non-null as long as s.font is, which Layout checks
// first.
const Font* FaceFor(const TextSettings& s, bool bold, bool italic, bool& slanted) {
  slanted = false;
  if (bold && italic && s.boldItalicFont) return s.boldItalicFont;
  if (italic && !s.italicFont) slanted = true;
  if (bold && s.boldFont) return s.boldFont;
  if (italic && s.italicFont) return s.italicFont;
  return s.font;
}

}  // namespace

TextInfo TextLayout::Layout(std::string_view text, const Rect& rect, const TextSettings& settings) {
  TextInfo info;
  TextLayout().Layout(text, rect, settings, info);
  return info;
}

void TextLayout::Layout(std::string_view text, const Rect& rect, const TextSettings& settings, TextInfo& info) {
  info.characterCount = info.wordCount = 0;
  info.characters.clear();
  info.words.clear();
  info.lines.clear();
  if (!settings.font) {
    Log::Error("TextLayout: no font given; nothing laid out");
    return;
  }
  RichTextParser::Parse(text, settings.fontSize, settings.color, settings.richText, styled_);
  const std::vector<StyledChar>& styled = styled_;
  const int count = static_cast<int>(styled.size());
  std::vector<Placed>& placed = placed_;
  placed.assign(styled.size(), Placed{});
  std::vector<int>& lineStarts = lineStarts_;
  lineStarts.assign(1, 0);
  info.characters.resize(styled.size());

  // Pass 1: pens along each line, breaking lines as they fill. A wrap moves only the characters
  // after the line's last space, which then start a new line and never move again.
  float pen = 0;
  int lastSpace = -1;
  for (int i = 0; i < count; ++i) {
    const StyledChar& sc = styled[static_cast<std::size_t>(i)];
    Placed& p = placed[static_cast<std::size_t>(i)];
    CharacterInfo& ci = info.characters[static_cast<std::size_t>(i)];
    // Chosen before the line-break test, since the later passes ask even a line break for its
    // face's ascent and descent.
    p.face = FaceFor(settings, sc.bold, sc.italic, p.slanted);
    ci.code = sc.code;
    ci.pointSize = sc.size;
    ci.scale = settings.fontSize > 0 ? sc.size / settings.fontSize : 1.0f;
    ci.color = sc.color;
    ci.bold = sc.bold;
    ci.italic = sc.italic;
    if (sc.code == U'\n') {
      ci.kind = CharacterKind::LineBreak;
      p.x = pen;
      // The break ends its own line and the next starts after it, so a text ending in a line break
      // gets an empty last line.
      lineStarts.push_back(i + 1);
      pen = 0;
      lastSpace = -1;
      continue;
    }
    const int lineStart = lineStarts.back();
    p.glyph = p.face->Glyph(sc.code == U'\t' ? U' ' : sc.code, sc.size);
    if (sc.code == U'\t') p.glyph.advance *= 4;
    // Spaces are placed without a width test: they may run past the rect's edge, and the next
    // visible character does the wrapping.
    if (IsSpace(sc.code)) {
      ci.kind = CharacterKind::Space;
      p.x = pen;
      pen += p.glyph.advance;
      lastSpace = i;
      continue;
    }
    ci.kind = CharacterKind::Visible;
    if (i > lineStart) {
      const StyledChar& prev = styled[static_cast<std::size_t>(i - 1)];
      if (placed[static_cast<std::size_t>(i - 1)].face == p.face && prev.size == sc.size)
        pen += p.face->Kerning(prev.code, sc.code, sc.size);
    }
    // Testing i > lineStart keeps at least one character on a line, even one wider than the rect.
    if (settings.wordWrap && i > lineStart && pen + p.glyph.advance > rect.width) {
      if (lastSpace >= lineStart) {
        const int start = lastSpace + 1;
        // With advances of 10 and a width of 45, "aa bbb" breaks at its second b: the first b
        // moves from 30 to 0 and the pen from 40 to 10. When the space is directly before i
        // nothing has to move, and subtracting the pen from itself gives 0.
        const float shift = start < i ? placed[static_cast<std::size_t>(start)].x : pen;
        for (int k = start; k < i; ++k) placed[static_cast<std::size_t>(k)].x -= shift;
        pen -= shift;
        lineStarts.push_back(start);
      } else {
        pen = 0;
        lineStarts.push_back(i);
      }
      lastSpace = -1;
    }
    p.x = pen;
    pen += p.glyph.advance;
  }

  // Pass 2: each line's height and width.
  const int lineCount = static_cast<int>(lineStarts.size());
  info.lines.resize(lineStarts.size());
  std::vector<float>& lineHeights = lineHeights_;
  lineHeights.assign(lineStarts.size(), 0.0f);
  for (int l = 0; l < lineCount; ++l) {
    LineInfo& line = info.lines[static_cast<std::size_t>(l)];
    line.firstCharacterIndex = lineStarts[static_cast<std::size_t>(l)];
    line.lastCharacterIndex = (l + 1 < lineCount ? lineStarts[static_cast<std::size_t>(l + 1)] : count) - 1;
    float height = 0;
    bool any = false;
    for (int i = line.firstCharacterIndex; i <= line.lastCharacterIndex; ++i) {
      const Placed& p = placed[static_cast<std::size_t>(i)];
      const float size = styled[static_cast<std::size_t>(i)].size;
      line.ascent = std::max(line.ascent, p.face->Ascent(size));
      line.descent = std::min(line.descent, p.face->Descent(size));
      height = std::max(height, p.face->LineHeight(size));
      any = true;
      info.characters[static_cast<std::size_t>(i)].lineIndex = l;
      // Spaces at the end add no width, so centred and right-aligned lines go by their visible
      // text.
      if (info.characters[static_cast<std::size_t>(i)].kind == CharacterKind::Visible)
        line.width = std::max(line.width, p.x + p.glyph.advance);
    }
    if (!any) {
      line.ascent = settings.font->Ascent(settings.fontSize);
      line.descent = settings.font->Descent(settings.fontSize);
      height = settings.font->LineHeight(settings.fontSize);
    }
    lineHeights[static_cast<std::size_t>(l)] = height * settings.lineSpacing;
  }
  // lineStarts begins with one entry, so an empty text would otherwise report a line.
  if (count == 0) info.lines.clear();

  // Pass 3: baselines, alignment and the quads.
  float total = 0;
  // Sums the first ascent, the later line heights and the last descent: ascent 30, descent -10 and
  // height 44 give 84 for two lines. In a rect 100 high from y 0, Middle puts the top at 92 and
  // the baselines at 62 and 18, leaving 8 at both ends.
  for (int l = 0; l < static_cast<int>(info.lines.size()); ++l)
    total += l == 0 ? info.lines[0].ascent : lineHeights[static_cast<std::size_t>(l)];
  if (!info.lines.empty()) total -= info.lines.back().descent;
  float top = rect.y + rect.height;
  if (settings.vertical == VerticalAlignment::Middle) top -= (rect.height - total) * 0.5f;
  if (settings.vertical == VerticalAlignment::Bottom) top -= rect.height - total;
  float baseline = top;
  for (int l = 0; l < static_cast<int>(info.lines.size()); ++l) {
    LineInfo& line = info.lines[static_cast<std::size_t>(l)];
    baseline -= l == 0 ? line.ascent : lineHeights[static_cast<std::size_t>(l)];
    line.baseline = baseline;
    float left = rect.x;
    if (settings.horizontal == HorizontalAlignment::Center) left += (rect.width - line.width) * 0.5f;
    if (settings.horizontal == HorizontalAlignment::Right) left += rect.width - line.width;
    for (int i = line.firstCharacterIndex; i <= line.lastCharacterIndex; ++i) {
      const Placed& p = placed[static_cast<std::size_t>(i)];
      CharacterInfo& ci = info.characters[static_cast<std::size_t>(i)];
      const float x = left + p.x;
      ci.advance = p.glyph.advance;
      float x0 = x, x1 = x + p.glyph.advance, y0, y1;
      const float size = styled[static_cast<std::size_t>(i)].size;
      if (ci.kind == CharacterKind::Visible) {
        x0 = x + p.glyph.x0;
        x1 = x + p.glyph.x1;
        y0 = baseline + p.glyph.y0;
        y1 = baseline + p.glyph.y1;
      } else {
        if (ci.kind == CharacterKind::LineBreak) x1 = x0;
        y0 = baseline + p.face->Descent(size);
        y1 = baseline + p.face->Ascent(size);
      }
      // Shears about the baseline: a top 20 above it moves 4 right, a bottom 5 below it moves 1
      // left.
      const float slantTop = p.slanted ? (y1 - baseline) * kSlant : 0.0f;
      const float slantBottom = p.slanted ? (y0 - baseline) * kSlant : 0.0f;
      ci.bottomLeft = {x0 + slantBottom, y0};
      ci.topLeft = {x0 + slantTop, y1};
      ci.topRight = {x1 + slantTop, y1};
      ci.bottomRight = {x1 + slantBottom, y0};
    }
  }

  // Words: runs of visible characters.
  for (int i = 0; i < count; ++i) {
    if (info.characters[static_cast<std::size_t>(i)].kind != CharacterKind::Visible) continue;
    // Line starts are not looked at, so a word broken inside by wrapping stays one word.
    const bool continues = i > 0 && info.characters[static_cast<std::size_t>(i - 1)].kind == CharacterKind::Visible;
    if (continues) info.words.back().lastCharacterIndex = i;
    else info.words.push_back({i, i});
  }
  info.characterCount = count;
  info.wordCount = static_cast<int>(info.words.size());
}

}  // namespace Engine
