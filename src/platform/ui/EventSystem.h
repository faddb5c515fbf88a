#pragma once
// Routes the primary pointer (Input: mouse button 0, or the first finger) to UI elements.
// Each frame, before the game's behaviours:
//  - press: a ray cast at the pointer; the front-most hit-testable element takes it, and the
//    press goes to the first component implementing IPointerDownHandler on that element's
//    object or the nearest ancestor that has one (the pressed object);
//  - move while held: past dragThreshold pixels a drag begins on the handler found the same
//    way from the pressed element, and OnDrag follows every frame the pointer moves;
//  - release: OnPointerUp to the pressed object even when released elsewhere, then a click
//    when the front-most element under the release leads to the same click handler as the
//    press did, then the end of a drag.
// A press and a release inside one frame are both delivered, press first.
// Hit-testable: a Graphic with raycastTarget on, enabled, on an active object, under an
// enabled root canvas, containing the point (for a world-space canvas: where the main
// camera's ray through the point meets the canvas's plane; none without a main camera), its
// rect not scaled to nothing. Front-most: every screen-space canvas before every world-space
// one; then the canvas with the higher sortingOrder (world-space ties: the nearer to the
// camera; then the later enabled); then within a canvas the element drawn later (the later in
// a depth-first walk of the hierarchy: children over their parent, later siblings over
// earlier ones). A canvas nested in another is walked as part of its root.
// Events go to every enabled component on the handling object that implements the handler
// (a button and an event trigger side by side both hear a click).
// EventSystem::current() is the most recently enabled one.
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/ui/PointerEventData.h"

namespace Engine {
class Canvas;
}

namespace Engine::UI {

class Graphic;

struct RaycastResult {
  GameObject* gameObject = nullptr;  // the hit element's object (components, tag)
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
  int sortingOrder = 0;
  int depth = 0;               // draw order within its canvas (higher is in front)
  Vector2 screenPosition;      // the point asked, window pixels
  bool worldSpace = false;     // on a world-space canvas, hit through the main camera
  float distance = 0;          // world-space hits: from the camera's ray origin to the canvas
  Vector3 worldPosition;       // world-space hits: where the ray meets the canvas
};

class EventSystem : public Behaviour {
 public:
  static EventSystem* current();

  // Every hit-testable element under eventData.position, front-most first. The list is
  // cleared first.
  void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& raycastResults) const;

  // Whether the pointer is pressed on a UI element right now.
  bool IsPointerOverGameObject() const;
  GameObject* currentSelectedGameObject() const;

  float dragThreshold() const { return dragThreshold_; }
  void set_dragThreshold(float pixels) { dragThreshold_ = pixels; }

  // One frame of pointer routing; Update calls it. Public so a test or a tool can drive an
  // event system that is not in the frame loop.
  void Process();

  template <class D>
  static void Describe(D& d) {
    d.Field("dragThreshold", &EventSystem::dragThreshold_);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override { Process(); }
  // After the canvases (-1000) have read the window, before the game's behaviours.
  int ExecutionOrder() const override { return -900; }

 private:
  // The press of the one pointer, from its down to its up.
  struct Press {
    Ref<GameObject> pressObject;
    Ref<Component> downHandler;
    Ref<Component> clickHandler;
    Ref<Component> dragHandler;
    bool pressed = false;
    bool dragging = false;
    Vector2 pressPosition;
    Vector2 lastPosition;
  };
  float dragThreshold_ = 10;
  Press press_;
};

}  // namespace Engine::UI
