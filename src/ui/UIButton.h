#pragma once
// A button of the interface: sits on an object with the engine's Button, turns its clicks
// into OnButtonClickEvent while enabled, and answers through OnButtonClick. Disabled, it
// neither hears taps nor the level-flow events.
#include "flow/GameBehaviour.h"
#include "platform/event/Event.h"

namespace Engine::UI {
class Button;
}

namespace Project::UI {

class UIButton : public Game::Scripts::GameBehaviour {
 public:
  Engine::Event<> OnButtonClickEvent;

  // What the engine button calls on a tap.
  void OnButtonClickCallback();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  virtual void OnButtonClick() = 0;

 private:
  Engine::Ref<Engine::UI::Button> button_;
  Engine::EventToken selfToken_ = 0;
  Engine::EventToken buttonToken_ = 0;
  bool subscribed_ = false;
};

}  // namespace Project::UI
