#pragma once
// A clickable UI element: lives on an object with a hit-testable Graphic; a press and a
// release over it (IPointerClickHandler) invoke onClick, unless the button is not
// interactable. Listeners are added and removed with tokens (Event).
#include "platform/event/Event.h"
#include "platform/object/Component.h"
#include "platform/ui/PointerEventData.h"

namespace Engine::UI {

class Button : public Behaviour, public IPointerClickHandler {
 public:
  Event<> onClick;

  bool interactable() const { return interactable_; }
  void set_interactable(bool value) { interactable_ = value; }

  void OnPointerClick(PointerEventData& eventData) override;

  template <class D>
  static void Describe(D& d) {
    d.Field("interactable", &Button::interactable_);
  }

 private:
  bool interactable_ = true;
};

}  // namespace Engine::UI
