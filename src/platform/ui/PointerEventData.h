#pragma once
// What the event system tells a UI element about the primary pointer, and the interfaces an
// element's component implements to hear it. Positions are window pixels from the
// bottom-left; a canvas converts them (Canvas::ScreenToCanvasPoint).
#include "platform/math/Vector.h"

namespace Engine {
class GameObject;
}

namespace Engine::UI {

struct PointerEventData {
  Vector2 position;       // where the pointer is now
  Vector2 pressPosition;  // where it went down
  Vector2 delta;          // movement since the last frame
  int button = 0;
  GameObject* pointerPress = nullptr;  // the object that took the press (null when none did)
  GameObject* pointerDrag = nullptr;   // the object being dragged (null when none is)
  bool dragging = false;
};

class IPointerDownHandler {
 public:
  virtual void OnPointerDown(PointerEventData& eventData) = 0;

 protected:
  ~IPointerDownHandler() = default;
};

// Sent to the handler that took the press, wherever the pointer is released.
class IPointerUpHandler {
 public:
  virtual void OnPointerUp(PointerEventData& eventData) = 0;

 protected:
  ~IPointerUpHandler() = default;
};

// Sent when the pointer is released over the same handler that took the press.
class IPointerClickHandler {
 public:
  virtual void OnPointerClick(PointerEventData& eventData) = 0;

 protected:
  ~IPointerClickHandler() = default;
};

// Drags go to the handler found from the pressed element, once the pointer has moved past
// the event system's drag threshold.
class IBeginDragHandler {
 public:
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;

 protected:
  ~IBeginDragHandler() = default;
};

class IDragHandler {
 public:
  virtual void OnDrag(PointerEventData& eventData) = 0;

 protected:
  ~IDragHandler() = default;
};

class IEndDragHandler {
 public:
  virtual void OnEndDrag(PointerEventData& eventData) = 0;

 protected:
  ~IEndDragHandler() = default;
};

}  // namespace Engine::UI
