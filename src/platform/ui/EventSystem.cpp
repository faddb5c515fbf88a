#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/context/Context.h"
#include "platform/input/Input.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UISystem.h"

namespace Engine::UI {

namespace {

UISystem* Ui() {
  Context* c = Context::Current();
  return c ? c->ui : nullptr;
}

bool Listens(const Component* c) {
  if (!c->IsAlive()) return false;
  const auto* b = dynamic_cast<const Behaviour*>(c);
  return !b || b->isActiveAndEnabled();
}

template <typename T>
Component* HandlerOn(GameObject* go) {
  if (!go) return nullptr;
  for (const auto& c : go->components())
    if (dynamic_cast<T*>(c.get()) && Listens(c.get())) return c.get();
  return nullptr;
}

// The first live component of T on this object or the nearest ancestor that has one.
template <typename T>
Component* FindHandler(GameObject* from) {
  for (GameObject* go = from; go; go = go->parent())
    if (Component* c = HandlerOn<T>(go)) return c;
  return nullptr;
}

// Sends an event to every listening component of T on the object, as a button and an event
// trigger side by side both hear a click. Handles first: a handler may add or destroy
// components of its object.
template <typename T, typename Call>
void Execute(GameObject* go, Call call) {
  if (!go) return;
  std::vector<Ref<Component>> handlers;
  for (const auto& c : go->components())
    if (dynamic_cast<T*>(c.get()) && Listens(c.get())) handlers.emplace_back(c.get());
  for (const Ref<Component>& h : handlers)
    if (Component* c = h.get(); c && Listens(c)) call(*dynamic_cast<T*>(c));
}

bool HasCanvasAbove(const Canvas* canvas) {
  for (Transform* t = canvas->transform()->parent(); t; t = t->parent())
    if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return true;
  return false;
}

struct Hit {
  RaycastResult result;
  std::uint64_t canvasEnabledAt;
};

void Collect(GameObject* go, Canvas* canvas, Vector2 canvasPoint, int& depth, std::uint64_t enabledAt,
             Vector2 screen, std::vector<Hit>& out) {
  if (!go->activeInHierarchy()) return;
  for (const auto& c : go->components()) {
    auto* g = dynamic_cast<Graphic*>(c.get());
    if (!g || !g->IsAlive()) continue;
    const int d = depth++;
    if (!g->raycastTarget() || !g->isActiveAndEnabled()) continue;
    // Against the root canvas being walked: a nested canvas may sit anywhere inside it.
    if (!g->ContainsPointIn(canvas, canvasPoint)) continue;
    out.push_back({RaycastResult{go, g, canvas, canvas->sortingOrder(), d, screen}, enabledAt});
  }
  for (const auto& child : go->children()) Collect(child.get(), canvas, canvasPoint, depth, enabledAt, screen, out);
}

}  // namespace

EventSystem* EventSystem::current() {
  UISystem* ui = Ui();
  return ui ? ui->currentEventSystem() : nullptr;
}

void EventSystem::OnEnable() {
  if (UISystem* ui = Ui()) ui->AddEventSystem(this);
}

void EventSystem::OnDisable() {
  if (UISystem* ui = Ui()) ui->RemoveEventSystem(this);
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& raycastResults) const {
  raycastResults.clear();
  UISystem* ui = Ui();
  if (!ui) return;
  std::vector<Hit> hits;
  for (const UISystem::CanvasEntry& entry : ui->canvases()) {
    Canvas* canvas = entry.canvas;
    if (!canvas->isActiveAndEnabled() || !canvas->isScreenSpace() || HasCanvasAbove(canvas)) continue;
    int depth = 0;
    Collect(canvas->gameObject(), canvas, canvas->ScreenToCanvasPoint(eventData.position), depth, entry.enabledAt,
            eventData.position, hits);
  }
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    if (a.result.sortingOrder != b.result.sortingOrder) return a.result.sortingOrder > b.result.sortingOrder;
    if (a.canvasEnabledAt != b.canvasEnabledAt) return a.canvasEnabledAt > b.canvasEnabledAt;
    return a.result.depth > b.result.depth;
  });
  raycastResults.reserve(hits.size());
  for (const Hit& h : hits) raycastResults.push_back(h.result);
}

bool EventSystem::IsPointerOverGameObject() const {
  PointerEventData data;
  const Vector3 p = Input::mousePosition();
  data.position = {p.x, p.y};
  std::vector<RaycastResult> hits;
  RaycastAll(data, hits);
  return !hits.empty();
}

GameObject* EventSystem::currentSelectedGameObject() const { return press_.pressObject.get(); }

void EventSystem::Process() {
  Press& s = press_;
  const Vector3 p3 = Input::mousePosition();
  const Vector2 position{p3.x, p3.y};
  PointerEventData data;
  data.position = position;
  std::vector<RaycastResult> hits;

  if (Input::GetMouseButtonDown(0)) {
    RaycastAll(data, hits);
    GameObject* front = hits.empty() ? nullptr : hits.front().gameObject;
    s = Press{};
    s.pressed = true;
    s.pressPosition = s.lastPosition = position;
    Component* down = FindHandler<IPointerDownHandler>(front);
    Component* click = FindHandler<IPointerClickHandler>(front);
    s.downHandler = down;
    s.clickHandler = click;
    s.pressObject = down ? down->gameObject() : (click ? click->gameObject() : nullptr);
    Component* drag = FindHandler<IDragHandler>(front);
    if (!drag) drag = FindHandler<IBeginDragHandler>(front);
    s.dragHandler = drag;
    data.pressPosition = position;
    data.pointerPress = s.pressObject.get();
    if (down) Execute<IPointerDownHandler>(down->gameObject(), [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  }
  if (!s.pressed) return;

  data.pressPosition = s.pressPosition;
  data.delta = position - s.lastPosition;
  data.pointerPress = s.pressObject.get();
  s.lastPosition = position;
  if (Component* drag = s.dragHandler.get()) {
    data.pointerDrag = drag->gameObject();
    const Vector2 moved = position - s.pressPosition;
    if (!s.dragging && moved.x * moved.x + moved.y * moved.y >= dragThreshold_ * dragThreshold_) {
      s.dragging = true;
      data.dragging = true;
      Execute<IBeginDragHandler>(drag->gameObject(), [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    }
    data.dragging = s.dragging;
    // The begin-drag handlers may have destroyed the dragged object.
    if (s.dragging && (data.delta.x != 0 || data.delta.y != 0) && s.dragHandler)
      Execute<IDragHandler>(s.dragHandler->gameObject(), [&](IDragHandler& h) { h.OnDrag(data); });
  }

  if (!Input::GetMouseButtonUp(0) && Input::GetMouseButton(0)) return;
  // Released (or the button is no longer held: a lost release still ends the press).
  Press done = s;
  s = Press{};
  Execute<IPointerUpHandler>(done.pressObject.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  // Up handlers may have destroyed what was pressed; the handles then read as empty.
  if (Component* click = done.clickHandler.get()) {
    RaycastAll(data, hits);
    GameObject* front = hits.empty() ? nullptr : hits.front().gameObject;
    Component* over = FindHandler<IPointerClickHandler>(front);
    if (over && over->gameObject() == click->gameObject())
      Execute<IPointerClickHandler>(click->gameObject(), [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  }
  if (done.dragging)
    if (Component* drag = done.dragHandler.get())
      Execute<IEndDragHandler>(drag->gameObject(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
}

}  // namespace Engine::UI
