/*
 * Passes a click to onClick only while interactable, active and enabled.
 */
#include "platform/ui/Button.h"

namespace Engine::UI {

void Button::OnPointerClick(PointerEventData&) {
  if (!interactable_ || !isActiveAndEnabled()) return;
  onClick.Invoke();
}

}  // namespace Engine::UI
