#pragma once
// Helpers over a laid-out text label: index checks, touch hit tests to a character or a word,
// access to characters and words, and a typewriter routine. Every call lays the label out
// first if it changed (TextLabel::textInfo). Main thread only.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/AnimationCurve.h"
#include "platform/math/Vector.h"
#include "platform/routine/Routine.h"

namespace Engine {
class Camera;
class TextLabel;
}  // namespace Engine

namespace Game::Scripts {

class TextLayoutExtension {
 public:
  // The kind of a laid-out element. This renderer lays out glyphs only, so every valid index
  // is a Character; Sprite is kept so callers can tell the two apart once it lays out inline
  // sprites.
  enum class TextElementType { Character = 0, Sprite = 1 };

  static bool IsValidCharacterIndex(Engine::TextLabel& text, int characterIndex);
  static bool IsValidWordIndex(Engine::TextLabel& text, int wordIndex);

  // The nearest visible character (or word) to a touch in window pixels, -1 when there is
  // none. With canvasCamera set, the touch's z is first taken from the main camera's world z.
  // Under a screen-space canvas the touch is read in the canvas's units; otherwise, with a
  // camera, where its ray meets the text's plane; otherwise as world x and y.
  static int FindCharacterIndex(Engine::TextLabel& text, Engine::Vector3 touchPosition, Engine::Camera* canvasCamera);
  static int FindWordIndex(Engine::TextLabel& text, Engine::Vector3 touchPosition, Engine::Camera* canvasCamera);

  // The character's bottom-left corner plus the world position of the text's rect; (0, 0, 0)
  // for an invalid index.
  static Engine::Vector3 FindCharacterPositionOnScreen(Engine::TextLabel& text, int characterIndex);
  // Every character index of the word, first to last; empty for an invalid index.
  static std::vector<int> GetCharacterIndeciesOfWord(Engine::TextLabel& text, int wordIndex);
  // The character as a one-character string; none for an invalid index.
  static std::optional<std::string> GetCharacter(Engine::TextLabel& text, int characterIndex);
  // The word's characters; empty for an invalid index or a word whose last index is below its first.
  static std::string GetWord(Engine::TextLabel& text, int wordIndex);
  // Character (0) for an invalid index.
  static TextElementType GetCharacterElementType(Engine::TextLabel& text, int characterIndex);

  // Typewriter: shows s's first startIndex characters, then reveals startIndex..endIndex (held
  // to the string) one every duration / (endIndex - startIndex) seconds of game time, the
  // first one interval after the start, shows the rest of s with the last one and calls
  // OnSentenceWritingComplete. Reveal times are counted from the start, so they do not drift
  // with the frame rate. With endIndex <= startIndex there is nothing to reveal in turn: the
  // whole string is shown at once. The scale curve is accepted and not applied: the label
  // has no per-character scale to write. Start the routine on a component; it ends early
  // if the label goes.
  static Engine::Routine FillTextAnimation(Engine::TextLabel& text, int startIndex, int endIndex, std::string s,
                                           float duration, const Engine::AnimationCurve* scaleAnimationCurve,
                                           std::function<void()> OnSentenceWritingComplete);

 private:
  // Where a touch falls in the label's local layout space.
  static Engine::Vector2 TouchToTextSpace(Engine::TextLabel& text, Engine::Vector3 touchPosition,
                                          Engine::Camera* canvasCamera);
};

}  // namespace Game::Scripts
