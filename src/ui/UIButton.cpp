/*
 * Links two subscriptions into one path while enabled: the engine button's click raises
 * OnButtonClickEvent, and that event calls the derived handler. Other listeners of the event hear
 * the same taps.
 */
#include "ui/UIButton.h"

#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Button.h"

namespace Project::UI {

void UIButton::OnButtonClickCallback() { OnButtonClickEvent.Invoke(); }

void UIButton::OnEnable() {
  GameBehaviour::OnEnable();
  // A second pass would overwrite the tokens, leaving the first listeners with no way to be
  // removed.
  if (subscribed_) return;
  subscribed_ = true;
  // Through the virtual slot, so the most derived handler runs.
  selfToken_ = OnButtonClickEvent.Add([this] { OnButtonClick(); });
  button_ = GetComponent<Engine::UI::Button>();
  if (Engine::UI::Button* button = button_.get())
    buttonToken_ = button->onClick.Add([this] { OnButtonClickCallback(); });
  else
    Engine::Log::Error(name() + " : no Button on this object; taps will not reach it");
}

void UIButton::OnDisable() {
  GameBehaviour::OnDisable();
  if (!subscribed_) return;
  subscribed_ = false;
  OnButtonClickEvent.Remove(selfToken_);
  if (Engine::UI::Button* button = button_.get()) button->onClick.Remove(buttonToken_);
  // Dropped because the next enable looks the button up again.
  button_.reset();
}

}  // namespace Project::UI
