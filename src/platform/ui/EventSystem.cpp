#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/camera/Camera.h"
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

// Walks down from an active canvas, so an object's own flag tells whether it is active.
void Collect(GameObject* go, Canvas* canvas, Vector2 canvasPoint, int& depth, std::uint64_t enabledAt,
             const RaycastResult& base, std::vector<Hit>& out) {
  if (!go->activeSelf()) return;
  for (const auto& c : go->components()) {
    auto* g = dynamic_cast<Graphic*>(c.get());
    if (!g || !g->IsAlive()) continue;
    const int d = depth++;
    if (!g->raycastTarget() || !g->isActiveAndEnabled()) continue;
    // Against the root canvas being walked: a nested canvas may sit anywhere inside it.
    if (!g->ContainsPointIn(canvas, canvasPoint)) continue;
    RaycastResult r = base;
    r.gameObject = go;
    r.graphic = g;
    r.depth = d;
    out.push_back({r, enabledAt});
  }
  for (const auto& child : go->children()) Collect(child.get(), canvas, canvasPoint, depth, enabledAt, base, out);
}

// Where the ray meets the canvas's plane (through its origin, facing along its forward axis,
// hit from either side), in the canvas's local units; false when the ray runs along the plane
// or the plane is behind the camera.
bool HitCanvasPlane(const Ray& ray, const Canvas* canvas, Vector2& local, float& distance, Vector3& world) {
  const Transform* t = canvas->transform();
  const Vector3 normal = t->forward();
  const float along = Vector3::Dot(ray.direction, normal);
  if (std::fabs(along) < 1e-6f) return false;
  distance = Vector3::Dot(t->position() - ray.origin, normal) / along;
  if (distance < 0) return false;
  world = ray.GetPoint(distance);
  const Vector3 p = t->InverseTransformPoint(world);
  local = {p.x, p.y};
  return true;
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
  std::optional<Ray> ray;  // through the main camera, made once the first world-space canvas needs it
  bool noCamera = false;
  for (const UISystem::CanvasEntry& entry : ui->canvases()) {
    Canvas* canvas = entry.canvas;
    if (!canvas->isActiveAndEnabled() || HasCanvasAbove(canvas)) continue;
    RaycastResult base;
    base.canvas = canvas;
    base.sortingOrder = canvas->sortingOrder();
    base.screenPosition = eventData.position;
    Vector2 point = canvas->ScreenToCanvasPoint(eventData.position);
    if (!canvas->isScreenSpace()) {
      if (!ray && !noCamera) {
        if (const Camera* camera = Camera::main())
          ray = camera->ScreenPointToRay({eventData.position.x, eventData.position.y, 0});
        else
          noCamera = true;
      }
      if (!ray || !HitCanvasPlane(*ray, canvas, point, base.distance, base.worldPosition)) continue;
      base.worldSpace = true;
    }
    int depth = 0;
    Collect(canvas->gameObject(), canvas, point, depth, entry.enabledAt, base, hits);
  }
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    const RaycastResult& x = a.result;
    const RaycastResult& y = b.result;
    if (x.worldSpace != y.worldSpace) return !x.worldSpace;  // screen-space overlays are in front
    if (x.sortingOrder != y.sortingOrder) return x.sortingOrder > y.sortingOrder;
    if (x.worldSpace && x.distance != y.distance) return x.distance < y.distance;  // one distance per canvas
    if (a.canvasEnabledAt != b.canvasEnabledAt) return a.canvasEnabledAt > b.canvasEnabledAt;
    return x.depth > y.depth;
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
