/*
 * Carries pointer down, click and pointer up along three parallel paths, each from an engine
 * callback through an Invoke method and a public event to the derived handler. OnEnable builds all
 * three and OnDisable takes them down, with subscribed_ keeping the two paired. Presses and
 * releases come from the EventTrigger but clicks from the Button, so each half works without the
 * other.
 */
#include "ui/UIButtonWithEventTrigger.h"

#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Button.h"

namespace Project::UI {

using Engine::UI::EventTriggerType;
using Engine::UI::PointerEventData;

// The pointer data stops here: listeners learn that a press happened, not where.
void UIButtonWithEventTrigger::InvokeOnButtonPointerDownEvent(PointerEventData&) {
  if (OnButtonPointerDownEvent.HasListeners()) OnButtonPointerDownEvent.Invoke();
}

void UIButtonWithEventTrigger::InvokeOnButtonClickEvent() {
  if (OnButtonClickEvent.HasListeners()) OnButtonClickEvent.Invoke();
}

void UIButtonWithEventTrigger::InvokeOnButtonPointerUpEvent(PointerEventData&) {
  if (OnButtonPointerUpEvent.HasListeners()) OnButtonPointerUpEvent.Invoke();
}

void UIButtonWithEventTrigger::OnEnable() {
  GameBehaviour::OnEnable();
  // Guards the tokens and entry handles: enabling twice would overwrite them, and the first set of
  // listeners could no longer be removed.
  if (subscribed_) return;
  subscribed_ = true;
  // Through the virtual slots, so the most derived handlers run.
  downToken_ = OnButtonPointerDownEvent.Add([this] { OnButtonPointerDown(); });
  trigger_ = GetComponent<Engine::UI::EventTrigger>();
  Engine::UI::EventTrigger* trigger = trigger_.get();
  if (trigger)
    _eventTriggerEntryForPointerDown = trigger->Add(
        EventTriggerType::PointerDown, [this](PointerEventData& e) { InvokeOnButtonPointerDownEvent(e); });
  clickToken_ = OnButtonClickEvent.Add([this] { OnButtonClick(); });
  button_ = GetComponent<Engine::UI::Button>();
  if (Engine::UI::Button* button = button_.get())
    buttonToken_ = button->onClick.Add([this] { InvokeOnButtonClickEvent(); });
  upToken_ = OnButtonPointerUpEvent.Add([this] { OnButtonPointerUp(); });
  if (trigger)
    _eventTriggerEntryForPointerUp = trigger->Add(
        EventTriggerType::PointerUp, [this](PointerEventData& e) { InvokeOnButtonPointerUpEvent(e); });
  // Either part missing is reported, but what was found stays connected: with only a Button,
  // clicks still arrive while presses and releases do not.
  if (!trigger || !button_.get())
    Engine::Log::Error(name() + " : a trigger button needs a Button and an EventTrigger on its object");
}

void UIButtonWithEventTrigger::OnDisable() {
  GameBehaviour::OnDisable();
  if (!subscribed_) return;
  subscribed_ = false;
  OnButtonPointerDownEvent.Remove(downToken_);
  OnButtonClickEvent.Remove(clickToken_);
  OnButtonPointerUpEvent.Remove(upToken_);
  if (Engine::UI::Button* button = button_.get()) button->onClick.Remove(buttonToken_);
  if (Engine::UI::EventTrigger* trigger = trigger_.get()) {
    // A handle is empty when no trigger was found on enabling, so each is tested before its entry
    // is removed.
    if (_eventTriggerEntryForPointerDown) trigger->Remove(_eventTriggerEntryForPointerDown);
    if (_eventTriggerEntryForPointerUp) trigger->Remove(_eventTriggerEntryForPointerUp);
  }
  _eventTriggerEntryForPointerDown.reset();
  _eventTriggerEntryForPointerUp.reset();
  button_.reset();
  trigger_.reset();
}

}  // namespace Project::UI
