/*
 * Relates a laid-out label to touches, characters and words, and types text out over time. The
 * finders convert a touch with TouchToTextSpace and ask the label's textInfo for the nearest
 * element, while the getters check their index first and return an empty result when it is out of
 * range. FillTextAnimation is a coroutine that counts in code points, so a step cannot cut a
 * multi-byte character in half.
 */
#include "ui/game/TextLayoutExtension.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/text/RichTextParser.h"
#include "platform/text/TextLabel.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"

namespace Game::Scripts {

namespace {

// Writes one code point as one to four UTF-8 bytes: the first byte marks the length and each
// further one carries six bits. U+20AC takes the three-byte branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::vector<char32_t> CodePoints(const std::string& s) {
  std::vector<char32_t> out;
  // The loop has no increment of its own: DecodeUtf8 moves i past the bytes it has read.
  for (std::size_t i = 0; i < s.size();) out.push_back(Engine::RichTextParser::DecodeUtf8(s, i));
  return out;
}

// A count past the end gives the whole text.
std::string Text(const std::vector<char32_t>& codes, std::size_t count) {
  std::string out;
  for (std::size_t i = 0; i < count && i < codes.size(); ++i) AppendUtf8(out, codes[i]);
  return out;
}

// Starts at the label's own object and walks up to the nearest enabled canvas; disabled ones are
// passed over.
Engine::Canvas* CanvasAbove(const Engine::TextLabel& text) {
  for (Engine::Transform* t = text.gameObject()->transform(); t; t = t->parent())
    if (Engine::Canvas* c = t->gameObject()->GetComponent<Engine::Canvas>(); c && c->enabled()) return c;
  return nullptr;
}

// A zero divisor returns a unchanged, so a label scaled to zero does not yield infinities.
float SafeDivide(float a, float b) { return b != 0 ? a / b : a; }

}  // namespace

bool TextLayoutExtension::IsValidCharacterIndex(Engine::TextLabel& text, int characterIndex) {
  return characterIndex >= 0 && characterIndex < text.textInfo().characterCount;
}

bool TextLayoutExtension::IsValidWordIndex(Engine::TextLabel& text, int wordIndex) {
  return wordIndex >= 0 && wordIndex < text.textInfo().wordCount;
}

Engine::Vector2 TextLayoutExtension::TouchToTextSpace(Engine::TextLabel& text, Engine::Vector3 touchPosition,
                                                      Engine::Camera* canvasCamera) {
  if (canvasCamera)
    if (Engine::Camera* main = Engine::Camera::main()) touchPosition.z = main->transform()->position().z;
  const Engine::Transform* t = text.transform();
  const Engine::Vector3 at = t->position();
  const Engine::Vector3 scale = t->lossyScale();
  // On a screen-space canvas the label's offset from the canvas is taken off the point, and the
  // rest is divided by the label's scale relative to the canvas. With a canvas scale of 1, point
  // 100, offset 20 and label scale 2 give 40.
  if (const Engine::Canvas* canvas = CanvasAbove(text); canvas && canvas->isScreenSpace()) {
    const Engine::Vector2 point = canvas->ScreenToCanvasPoint({touchPosition.x, touchPosition.y});
    const Engine::Vector3 origin = canvas->transform()->position();
    const Engine::Vector3 cs = canvas->transform()->lossyScale();
    return {SafeDivide(point.x - (at.x - origin.x), SafeDivide(scale.x, cs.x)),
            SafeDivide(point.y - (at.y - origin.y), SafeDivide(scale.y, cs.y))};
  }
  // Without a camera the touch is taken to be in world coordinates already.
  Engine::Vector3 world = touchPosition;
  if (canvasCamera) {
    // The ray is followed to the label's plane: from z = -10 with a direction z of 0.5, a label at
    // z = 0 is reached at distance 20. A ray parallel to the plane leaves the touch position as it
    // is.
    const Engine::Ray ray = canvasCamera->ScreenPointToRay(touchPosition);
    // Texts are unrotated: their plane is z = at.z.
    if (ray.direction.z != 0) world = ray.GetPoint((at.z - ray.origin.z) / ray.direction.z);
  }
  return {SafeDivide(world.x - at.x, scale.x), SafeDivide(world.y - at.y, scale.y)};
}

int TextLayoutExtension::FindCharacterIndex(Engine::TextLabel& text, Engine::Vector3 touchPosition,
                                            Engine::Camera* canvasCamera) {
  const Engine::Vector2 p = TouchToTextSpace(text, touchPosition, canvasCamera);
  return text.textInfo().NearestCharacter(p);
}

int TextLayoutExtension::FindWordIndex(Engine::TextLabel& text, Engine::Vector3 touchPosition,
                                       Engine::Camera* canvasCamera) {
  const Engine::Vector2 p = TouchToTextSpace(text, touchPosition, canvasCamera);
  return text.textInfo().NearestWord(p);
}

// A bad index gives the zero vector, which a real character's corner may equal too; use
// IsValidCharacterIndex where the difference matters.
Engine::Vector3 TextLayoutExtension::FindCharacterPositionOnScreen(Engine::TextLabel& text, int characterIndex) {
  if (!IsValidCharacterIndex(text, characterIndex)) return {0, 0, 0};
  const Engine::Vector2 corner = text.textInfo().characters[static_cast<std::size_t>(characterIndex)].bottomLeft;
  return Engine::Vector3{corner.x, corner.y, 0} + text.transform()->position();
}

std::vector<int> TextLayoutExtension::GetCharacterIndeciesOfWord(Engine::TextLabel& text, int wordIndex) {
  std::vector<int> out;
  if (!IsValidWordIndex(text, wordIndex)) return out;
  const Engine::WordInfo& w = text.textInfo().words[static_cast<std::size_t>(wordIndex)];
  // lastCharacterIndex is inclusive: a word from 3 to 5 gives 3, 4 and 5.
  for (int i = w.firstCharacterIndex; i <= w.lastCharacterIndex; ++i) out.push_back(i);
  return out;
}

std::optional<std::string> TextLayoutExtension::GetCharacter(Engine::TextLabel& text, int characterIndex) {
  if (!IsValidCharacterIndex(text, characterIndex)) return std::nullopt;
  std::string out;
  AppendUtf8(out, text.textInfo().characters[static_cast<std::size_t>(characterIndex)].code);
  return out;
}

std::string TextLayoutExtension::GetWord(Engine::TextLabel& text, int wordIndex) {
  if (!IsValidWordIndex(text, wordIndex)) return {};
  const Engine::TextInfo& info = text.textInfo();
  const Engine::WordInfo& w = info.words[static_cast<std::size_t>(wordIndex)];
  std::string out;
  if (w.lastCharacterIndex < w.firstCharacterIndex) return out;
  // Both ends are held within the label's characters, so a word range that reaches past them is
  // cut short instead of reading outside the array.
  for (int i = std::max(w.firstCharacterIndex, 0); i <= w.lastCharacterIndex && i < info.characterCount; ++i)
    AppendUtf8(out, info.characters[static_cast<std::size_t>(i)].code);
  return out;
}

TextLayoutExtension::TextElementType TextLayoutExtension::GetCharacterElementType(Engine::TextLabel&, int) {
  return TextElementType::Character;
}

Engine::Routine TextLayoutExtension::FillTextAnimation(Engine::TextLabel& text, int startIndex, int endIndex,
                                                       std::string s, float duration,
                                                       const Engine::AnimationCurve*,
                                                       std::function<void()> OnSentenceWritingComplete) {
  // The label can be destroyed while the coroutine is suspended, so after each wait it is reached
  // through this Ref and checked first.
  Engine::Ref<Engine::TextLabel> label = &text;
  const std::vector<char32_t> codes = CodePoints(s);
  const int n = static_cast<int>(codes.size());
  const int first = std::clamp(startIndex, 0, n);
  // An end at or before the start skips the typing and shows the whole string at once.
  if (endIndex > startIndex) {
    // Uses the indices as given, before clamping, so the pace does not depend on the string's
    // length: 4 apart over 1 second is 0.25 seconds per character.
    const double interval = static_cast<double>(duration) / (endIndex - startIndex);
    const int last = std::min(endIndex, n - 1);
    // The characters before the start are there from the beginning: "hello" from 2 opens with "he"
    // and shows "hel" one interval later.
    label->set_text(Text(codes, static_cast<std::size_t>(first)));
    const double start = Engine::Time::timeAsDouble();
    for (int i = first; i <= last; ++i) {
      // Each due time is counted from the start and not from the last wake-up, so a late frame
      // shortens the next wait instead of adding to a growing delay.
      const double due = start + interval * (i - first + 1);
      co_await Engine::Seconds{static_cast<float>(due - Engine::Time::timeAsDouble())};
      // The label went away during the wait: the routine ends without calling
      // OnSentenceWritingComplete.
      if (!label.get()) co_return;
      label->set_text(Text(codes, static_cast<std::size_t>(i + 1)));
    }
  }
  if (!label.get()) co_return;
  // Also brings in whatever lies past endIndex, so the full string stands before the callback
  // runs.
  label->set_text(Text(codes, codes.size()));
  // Calling an empty std::function would throw, so the callback may be left out.
  if (OnSentenceWritingComplete) OnSentenceWritingComplete();
}

}  // namespace Game::Scripts
