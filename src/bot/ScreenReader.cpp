/*
 * Builds a snapshot of what the active canvases show: texts, elements that take hits, health bars
 * and rising numbers. Read walks the screen-space canvases as trees and samples the world-space
 * ones through the main camera, then goes over the collected elements again to find the cast area,
 * the levelled items and the level number. The lookups on Screen work on that snapshot alone and
 * do not follow later changes. IsFrontMostAt is the exception: it asks the live event system.
 */
#include "bot/ScreenReader.h"

#include <cctype>

#include "platform/camera/Camera.h"
#include "platform/context/Context.h"
#include "platform/object/Transform.h"
#include "platform/text/TextLabel.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/UISystem.h"

namespace Game::Bot {

namespace {

using Engine::GameObject;

// Starts at the parent, so a canvas does not find itself. Walk already reaches a nested canvas
// from the outer one; reading it again would list its contents twice.
bool HasCanvasAbove(const Engine::Canvas* canvas) {
  for (Engine::Transform* t = canvas->transform()->parent(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Engine::Canvas>(); c && c->isActiveAndEnabled()) return true;
  return false;
}

bool Shown(const Engine::Behaviour* b) { return b && b->IsAlive() && b->isActiveAndEnabled(); }

// Labels faded to an alpha of 0.05 or less count as unseen, as do empty ones. The first that
// passes is returned.
const Engine::TextLabel* VisibleLabel(const GameObject* go) {
  for (const auto& c : go->components())
    if (auto* label = dynamic_cast<const Engine::TextLabel*>(c.get());
        label && Shown(label) && label->color().a > 0.05f && !label->text().empty())
      return label;
  return nullptr;
}

// Beyond the alpha test, an image needs a sprite and some fill: one filled to 0 draws nothing and
// would be read as a picture.
const Engine::UI::Image* VisibleImage(const GameObject* go) {
  for (const auto& c : go->components())
    if (auto* image = dynamic_cast<const Engine::UI::Image*>(c.get());
        image && Shown(image) && image->color().a > 0.05f && !image->sprite().empty() && image->fillAmount() > 0.0f)
      return image;
  return nullptr;
}

// Has no alpha test, unlike the two above: a fully transparent graphic can still take hits and so
// still counts as an element.
const Engine::UI::Graphic* HitTestable(const GameObject* go) {
  for (const auto& c : go->components())
    if (auto* g = dynamic_cast<const Engine::UI::Graphic*>(c.get()); g && Shown(g) && g->raycastTarget()) return g;
  return nullptr;
}

// The texts and pictures drawn inside an element, down to the next element that takes hits
// of its own (a button on a panel is read as itself, not as part of the panel).
void ReadInside(const GameObject* go, ScreenElement& out) {
  for (const auto& child : go->children()) {
    if (!child->activeSelf()) continue;
    // Skips the child's whole subtree, not just the child.
    if (HitTestable(child.get())) continue;
    if (const auto* label = VisibleLabel(child.get())) out.texts.push_back(label->text());
    if (const auto* image = VisibleImage(child.get())) out.pictures.push_back(image->sprite());
    ReadInside(child.get(), out);
  }
}

// Goes depth first, parents before children, and an inactive object cuts off everything below it.
// A label inside an element ends up both in the screen's texts and in that element's.
void Walk(const GameObject* go, const Engine::Canvas* canvas, Screen& screen) {
  if (!go->activeSelf()) return;
  if (const auto* label = VisibleLabel(go)) screen.texts.push_back(label->text());
  if (const auto* g = HitTestable(go)) {
    Engine::Rect r = g->canvasRect(canvas);
    const Engine::Vector2 at = canvas->CanvasToScreenPoint({r.x, r.y});
    const Engine::Vector2 size = canvas->CanvasToScreenPoint({r.width, r.height});
    // An element without area is left out, but its children are still walked below, since they may
    // have a size of their own.
    if (size.x > 0 && size.y > 0) {
      ScreenElement e;
      e.object = const_cast<GameObject*>(go);
      e.name = go->name();
      e.screenRect = {at.x, at.y, size.x, size.y};
      if (const auto* own = VisibleLabel(go)) e.texts.push_back(own->text());
      ReadInside(go, e);
      screen.elements.push_back(std::move(e));
    }
  }
  for (const auto& child : go->children()) Walk(child.get(), canvas, screen);
}

bool Contains(const std::string& haystack, const std::string& needle) {
  return haystack.find(needle) != std::string::npos;
}

// Green or red as a person tells them apart at a glance.
bool Greenish(Engine::Color c) { return c.g > c.r + 0.2f && c.g > c.b + 0.2f; }
// The margin is wider than for green. Orange (1, 0.6, 0) passes as red, while yellow (1, 0.9, 0)
// is neither red nor green.
bool Reddish(Engine::Color c) { return c.r > c.g + 0.3f && c.r > c.b + 0.3f; }

// A world-space canvas seen through the camera: a health bar (a horizontal fill, green or
// red) or a rising number.
void ReadWorldCanvas(const Engine::Canvas* canvas, const Engine::Camera& camera, Screen& screen) {
  const Engine::Vector3 world = canvas->transform()->position();
  const Engine::Vector3 at = camera.WorldToScreenPoint(world);
  if (at.z <= 0) return;  // behind the camera
  const Engine::Vector2 point{at.x, at.y};
  // Numbers are looked for before bars, and a canvas yields at most one entry. The text needs a
  // plus sign and at least one more character, as in +5.
  for (const auto* label : canvas->gameObject()->GetComponentsInChildren<Engine::TextLabel>()) {
    if (!Shown(label) || label->text().size() < 2 || label->text()[0] != '+') continue;
    // A number fades in from the template's colour to its own; only green is told apart (a heal).
    screen.numbers.push_back({const_cast<GameObject*>(canvas->gameObject()), label->text(), point, world, !Greenish(label->color())});
    return;
  }
  for (const auto* image : canvas->gameObject()->GetComponentsInChildren<Engine::UI::Image>()) {
    if (!Shown(image) || image->fillMethod() != Engine::UI::Image::FillMethod::Horizontal) continue;
    // Horizontal fills of another colour, such as a grey backing, are passed over and the search
    // goes on to the next image.
    if (Greenish(image->color()) || Reddish(image->color())) {
      screen.bars.push_back({point, world, Greenish(image->color())});
      return;
    }
  }
}

}  // namespace

// Compares squared distances, so the reach is squared as well. The result points into bars and is
// valid only while this Screen lives and bars is unchanged.
const HealthBarView* Screen::NearestBar(Engine::Vector3 p) const {
  const HealthBarView* best = nullptr;
  float bestDistance = 0;
  for (const HealthBarView& bar : bars) {
    const float d = (bar.world - p).sqrMagnitude();
    if (!best || d < bestDistance) {
      best = &bar;
      bestDistance = d;
    }
  }
  return best && bestDistance <= kNumberReach * kNumberReach ? best : nullptr;
}

bool Screen::ShowsText(const std::string& text) const {
  for (const std::string& t : texts)
    if (Contains(t, text)) return true;
  return false;
}

// Tries the exact object name on all elements before any text, so a name match late in the list
// beats an earlier text match. The pointer refers into elements and must not outlive this Screen.
const ScreenElement* Screen::FindButton(const std::string& objectName, const std::string& text) const {
  for (const ScreenElement& e : elements)
    if (e.name == objectName) return &e;
  // An empty needle is found in every string, so without this check the first element with a text
  // would match.
  if (text.empty()) return nullptr;
  for (const ScreenElement& e : elements)
    for (const std::string& t : e.texts)
      if (Contains(t, text)) return &e;
  return nullptr;
}

// Accepts Lv, optional spaces, then digits up to the end: Lv 12 gives 12, while Lv alone or Lv 3a
// gives none.
std::optional<int> ScreenReader::ParseLevelLabel(const std::string& text) {
  if (text.size() < 3 || text[0] != 'L' || text[1] != 'v') return std::nullopt;
  std::size_t i = 2;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i == text.size()) return std::nullopt;
  int level = 0;
  for (; i < text.size(); ++i) {
    // The limit is tested before the next digit is added, so the value cannot pass 1000009 and
    // fits an int. Lv1234567 is refused at its last digit.
    if (!std::isdigit(static_cast<unsigned char>(text[i])) || level > 100000) return std::nullopt;
    level = level * 10 + (text[i] - '0');
  }
  return level;
}

// Reads the first run of digits and ignores what surrounds it: -5 gives 5, and 1,200 gives 1.
std::optional<long long> ScreenReader::FirstNumber(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && !std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
  if (i == text.size()) return std::nullopt;
  long long n = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    // Checked before multiplying, which keeps the result near 10^15 at most, well inside a long
    // long.
    if (n > 100000000000000LL) return std::nullopt;
    n = n * 10 + (text[i] - '0');
  }
  return n;
}

Screen ScreenReader::Read() {
  Screen screen;
  Engine::Context* context = Engine::Context::Current();
  // Without a context or its UI the snapshot is empty, so callers find nothing rather than fail.
  if (!context || !context->ui) return screen;
  const Engine::Camera* camera = Engine::Camera::main();
  for (const Engine::UISystem::CanvasEntry& entry : context->ui->canvases()) {
    const Engine::Canvas* canvas = entry.canvas;
    if (!canvas->isActiveAndEnabled() || HasCanvasAbove(canvas)) continue;
    if (canvas->isScreenSpace()) Walk(canvas->gameObject(), canvas, screen);
    else if (camera) ReadWorldCanvas(canvas, *camera, screen);
  }
  // Works by index into elements, which castArea and items keep. The list must therefore be
  // complete before this loop and keep its order after it.
  for (std::size_t i = 0; i < screen.elements.size(); ++i) {
    const ScreenElement& e = screen.elements[i];
    if (e.name == "CastArea" && !screen.castArea) screen.castArea = i;
    std::optional<int> level;
    for (const std::string& t : e.texts)
      if (!level) level = ParseLevelLabel(t);
    if (level && !e.pictures.empty()) {
      // An item needs both a level and a picture. The last picture in tree order is taken as its
      // image.
      screen.items.push_back({i, e.pictures.back(), *level});
      // The slots are the item's siblings that are drawn, filled or not.
      if (screen.boardSlots == 0)
        if (GameObject* go = e.object.get(); go && go->parent()) {
          // Counted from the first item that gives a nonzero number; the item itself is among the
          // children counted.
          int slots = 0;
          for (const auto& sibling : go->parent()->children())
            if (sibling->activeSelf() && sibling->GetComponent<Engine::UI::Graphic>()) ++slots;
          screen.boardSlots = slots;
        }
    }
  }
  // Falls back to the shown text only when no element bore the expected name; the first match ends
  // the search.
  if (!screen.castArea)
    for (std::size_t i = 0; i < screen.elements.size() && !screen.castArea; ++i)
      for (const std::string& t : screen.elements[i].texts)
        if (Contains(t, "TO CAST")) screen.castArea = i;
  // The prefix must open the text. If several texts match, the last one with a number wins.
  for (const std::string& t : screen.texts)
    if (t.rfind("LEVEL : ", 0) == 0)
      if (auto n = FirstNumber(t)) screen.levelNumber = static_cast<int>(*n);
  return screen;
}

bool ScreenReader::IsFrontMostAt(const ScreenElement& element, Engine::Vector2 point) {
  const Engine::UI::EventSystem* events = Engine::UI::EventSystem::current();
  const GameObject* target = element.object.get();
  if (!events || !target) return false;
  Engine::UI::PointerEventData data;
  data.position = point;
  std::vector<Engine::UI::RaycastResult> hits;
  events->RaycastAll(data, hits);
  if (hits.empty()) return false;
  // The front hit may be a label or icon inside the element, so its ancestors are searched for the
  // target. Only the first hit is considered: an element covered by something outside its own tree
  // gives false.
  for (const Engine::Transform* t = hits.front().gameObject->transform(); t; t = t->parent())
    if (t->gameObject() == target) return true;
  return false;
}

}  // namespace Game::Bot
