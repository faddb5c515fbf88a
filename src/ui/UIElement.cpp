/*
 * Ties a canvas's visibility to its two events and routes those to the derived handlers while the
 * component is enabled. Hiding finishes inside the call, whereas showing goes through a routine
 * that may wait for an inactive ancestor.
 */
#include "ui/UIElement.h"

#include "platform/log/Log.h"

namespace Project::UI {

void UIElement::OnEnable() {
  GameBehaviour::OnEnable();
  if (subscribed_) return;
  subscribed_ = true;
  // Through the virtual slots, so the most derived handler runs.
  enabledToken_ = OnCanvasEnabledEvent.Add([this] { OnCanvasEnabled(); });
  disabledToken_ = OnCanvasDisabledEvent.Add([this] { OnCanvasDisabled(); });
}

void UIElement::OnDisable() {
  GameBehaviour::OnDisable();
  if (!subscribed_) return;
  subscribed_ = false;
  OnCanvasEnabledEvent.Remove(enabledToken_);
  OnCanvasDisabledEvent.Remove(disabledToken_);
}

void UIElement::SetCanvasVisibility(bool value) {
  Engine::GameObject* root = _rootObject.get();
  if (!root) {
    // Logged once per component, so repeated calls do not flood the log.
    if (!missingRootReported_)
      Engine::Log::Error(name() + " : the canvas has no root object (_rootObject); it cannot be shown or hidden");
    missingRootReported_ = true;
    return;
  }
  if (value) {
    // Activated before the routine starts, because its first test would otherwise find the root
    // inactive.
    root->SetActive(true);
    StartRoutine(ControllerForCheckingIfObjectIsActive());
  } else {
    root->SetActive(false);
    OnCanvasDisabledEvent.Invoke();
  }
}

Engine::Routine UIElement::ControllerForCheckingIfObjectIsActive() {
  for (;;) {
    Engine::GameObject* root = _rootObject.get();
    // A root that goes away during the wait ends the routine without an event.
    if (!root) co_return;
    if (root->activeInHierarchy()) break;
    co_await Engine::NextFrame{};
  }
  OnCanvasEnabledEvent.Invoke();
}

}  // namespace Project::UI
