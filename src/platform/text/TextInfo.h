#pragma once
// What a text looks like after layout: every shown character with its quad in the rect's local
// space (the same space as the rect given to the layout, y up), the words and the lines, and the
// look-ups a touch needs.
#include <vector>

#include "platform/math/Vector.h"

namespace Engine {

enum class CharacterKind { Visible, Space, LineBreak };

struct CharacterInfo {
  char32_t code = 0;
  CharacterKind kind = CharacterKind::Visible;
  Vector2 bottomLeft, topLeft, topRight, bottomRight;
  float scale = 1;  // this character's size over the text's font size
  float pointSize = 0;
  Color color;
  bool bold = false, italic = false;
  int lineIndex = 0;
  float advance = 0;  // pen movement, for carets and selections
};

struct WordInfo {
  int firstCharacterIndex = 0, lastCharacterIndex = 0;
};

struct LineInfo {
  int firstCharacterIndex = 0, lastCharacterIndex = -1;
  float width = 0;     // from the first character's pen to the last visible one's advance
  float baseline = 0;  // y of the baseline
  float ascent = 0, descent = 0;
};

class TextInfo {
 public:
  int characterCount = 0;
  int wordCount = 0;
  std::vector<CharacterInfo> characters;
  std::vector<WordInfo> words;
  std::vector<LineInfo> lines;

  // Index of the visible character whose quad is nearest the point (0 inside it); -1 if none.
  int NearestCharacter(Vector2 point) const;
  // Index of the word with a character nearest the point; -1 if there are no words.
  int NearestWord(Vector2 point) const;
  // Squared distance from the point to a character's quad bounds.
  float DistanceSquared(int characterIndex, Vector2 point) const;
};

}  // namespace Engine
