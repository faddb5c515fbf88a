/*
 * Answers touch look-ups on a finished layout by scanning characters in order and keeping the
 * smallest squared distance to a quad's bounds. The counts must match the vectors, as they bound
 * the indices used here.
 */
#include "platform/text/TextInfo.h"

#include <algorithm>
#include <limits>

namespace Engine {

float TextInfo::DistanceSquared(int characterIndex, Vector2 p) const {
  const CharacterInfo& c = characters[static_cast<std::size_t>(characterIndex)];
  const float minX = std::min({c.bottomLeft.x, c.topLeft.x, c.topRight.x, c.bottomRight.x});
  const float maxX = std::max({c.bottomLeft.x, c.topLeft.x, c.topRight.x, c.bottomRight.x});
  const float minY = std::min({c.bottomLeft.y, c.topLeft.y, c.topRight.y, c.bottomRight.y});
  const float maxY = std::max({c.bottomLeft.y, c.topLeft.y, c.topRight.y, c.bottomRight.y});
  // Zero on an axis where the point lies within the bounds; 3 left of and 4 above them gives 9 +
  // 16 = 25. Squares sort the same way as distances, so no root is needed.
  const float dx = p.x < minX ? minX - p.x : (p.x > maxX ? p.x - maxX : 0.0f);
  const float dy = p.y < minY ? minY - p.y : (p.y > maxY ? p.y - maxY : 0.0f);
  return dx * dx + dy * dy;
}

int TextInfo::NearestCharacter(Vector2 point) const {
  int best = -1;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (int i = 0; i < characterCount; ++i) {
    if (characters[static_cast<std::size_t>(i)].kind != CharacterKind::Visible) continue;
    const float d = DistanceSquared(i, point);
    // Strictly less, so the earlier character wins a tie.
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

int TextInfo::NearestWord(Vector2 point) const {
  int best = -1;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (int w = 0; w < wordCount; ++w) {
    const WordInfo& word = words[static_cast<std::size_t>(w)];
    for (int i = word.firstCharacterIndex; i <= word.lastCharacterIndex; ++i) {
      const float d = DistanceSquared(i, point);
      if (d < bestDistance) {
        bestDistance = d;
        best = w;
      }
    }
  }
  return best;
}

}  // namespace Engine
