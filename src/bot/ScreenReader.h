#pragma once
// What a player sees of the game at the end of a frame, read from the drawn UI tree and from
// nothing else: the hit-testable elements of the enabled screen-space canvases with their
// screen rects and the texts and pictures shown inside them, the visible texts, the items
// on the merge board (an element showing a picture and an "Lv N" label; equal pictures are
// equal items), how many slots the board has, the cast area and the level number; and in the
// scene, through the main camera, the fighters' health bars and the numbers rising over them. Holds
// plain copies and handles only; a Screen stays safe to read after the tree has changed.
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Rect.h"
#include "platform/object/GameObject.h"

namespace Game::Bot {

struct ScreenElement {
  Engine::Ref<Engine::GameObject> object;
  std::string name;
  Engine::Rect screenRect;           // window pixels, origin bottom-left
  std::vector<std::string> texts;    // the visible labels inside it, in drawing order
  std::vector<std::string> pictures; // the sprites of the visible images inside it (not its own)
  Engine::Vector2 Centre() const { return screenRect.center(); }
};

// A number rising over a fighter in the scene (a world-space canvas showing "+N"), in the
// colour it was drawn with.
struct FloatingNumber {
  Engine::Ref<Engine::GameObject> object;
  std::string text;
  Engine::Vector2 screen;
  Engine::Vector3 world;  // where it is in the scene, as the eye places it in depth
  bool damage = false;  // not drawn green (a heal is)
};

// A fighter's health bar in the scene: green over the player, red over an enemy.
struct HealthBarView {
  Engine::Vector2 screen;
  Engine::Vector3 world;
  bool player = false;
};

struct BoardItem {
  std::size_t element = 0;  // index into Screen::elements
  std::string picture;
  int level = 0;
};

struct Screen {
  std::vector<ScreenElement> elements;
  std::vector<std::string> texts;  // every visible label
  std::vector<BoardItem> items;
  int boardSlots = 0;  // the slots the items sit among, the empty ones included
  std::optional<std::size_t> castArea;
  std::optional<int> levelNumber;  // from the "LEVEL : NN" label, while it shows
  std::vector<FloatingNumber> numbers;
  std::vector<HealthBarView> bars;

  // The bar nearest to a number in the scene (the fighter it rises over): none without a bar
  // within a metre, as a number away from every bar (its fighter's bar gone with the fall) is
  // over no one a person could tell. On screen alone a close-up puts the player's bar next
  // to the enemy's numbers.
  static constexpr float kNumberReach = 1.0f;
  const HealthBarView* NearestBar(Engine::Vector3 world) const;

  bool ShowsText(const std::string& text) const;
  // The element whose object has this name, else the first one showing this text.
  const ScreenElement* FindButton(const std::string& objectName, const std::string& text) const;
};

class ScreenReader {
 public:
  // Reads the current context's UI (an empty screen without one).
  static Screen Read();
  // "Lv 3" / "Lv3" -> 3; no level otherwise.
  static std::optional<int> ParseLevelLabel(const std::string& text);
  // The first whole number in a text ("COST 150" -> 150).
  static std::optional<long long> FirstNumber(const std::string& text);
  // Whether the first element the pointer would hit at this point is the element's object
  // or lies inside it.
  static bool IsFrontMostAt(const ScreenElement& element, Engine::Vector2 point);
};

}  // namespace Game::Bot
