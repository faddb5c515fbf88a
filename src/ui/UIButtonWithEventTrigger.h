#pragma once
// A button that also reports pointer down and up: sits on an object with the engine's Button
// and EventTrigger. While enabled it keeps one pointer-down and one pointer-up entry of its
// own in the trigger (removed again, those very entries, when disabled) and turns the
// pointer and click edges into its three notifications, answered by the three handlers.
#include "flow/GameBehaviour.h"
#include "platform/event/Event.h"
#include "platform/ui/EventTrigger.h"

namespace Engine::UI {
class Button;
}

namespace Project::UI {

class UIButtonWithEventTrigger : public Game::Scripts::GameBehaviour {
 public:
  Engine::Event<> OnButtonPointerDownEvent;
  Engine::Event<> OnButtonClickEvent;
  Engine::Event<> OnButtonPointerUpEvent;

  Engine::UI::EventTrigger::EntryHandle _eventTriggerEntryForPointerDown;
  Engine::UI::EventTrigger::EntryHandle _eventTriggerEntryForPointerUp;

  void InvokeOnButtonPointerDownEvent(Engine::UI::PointerEventData& e);
  void InvokeOnButtonClickEvent();
  void InvokeOnButtonPointerUpEvent(Engine::UI::PointerEventData& e);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  virtual void OnButtonPointerDown() = 0;
  virtual void OnButtonClick() = 0;
  virtual void OnButtonPointerUp() = 0;

 private:
  Engine::Ref<Engine::UI::Button> button_;
  Engine::Ref<Engine::UI::EventTrigger> trigger_;
  Engine::EventToken downToken_ = 0, clickToken_ = 0, upToken_ = 0, buttonToken_ = 0;
  bool subscribed_ = false;
};

}  // namespace Project::UI
