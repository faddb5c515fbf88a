/*
 * Flips music or sound effects in the audio manager on a tap, then redraws by asking the manager
 * again, so the button holds no on/off state of its own that could disagree with it.
 */
#include "ui/game/UIBAudioToggle.h"

#include "platform/log/Log.h"
#include "services/AudioManager.h"

namespace Game::Scripts {

using com::brenhal::gameplay::service::AudioManager;

bool UIBAudioToggle::IsOn() const {
  const AudioManager* manager = AudioManager::Instance.get();
  if (!manager) return true;
  return _isMusic ? manager->IsMusicEnabled() : manager->IsSoundFXEnabled();
}

void UIBAudioToggle::OnEnable() {
  UIButton::OnEnable();
  Show();
}

void UIBAudioToggle::OnButtonClick() {
  AudioManager* manager = AudioManager::Instance.get();
  if (!manager) {
    Engine::Log::Warning("UIBAudioToggle : there is no AudioManager; the switch does nothing");
    return;
  }
  if (_isMusic) {
    if (manager->IsMusicEnabled()) {
      manager->DisableMusic();
    } else {
      manager->EnableMusic();
      // The clip is requested after music is enabled, so the manager already reports music as on
      // when the request arrives. The sound-effects branch starts nothing.
      manager->PlaySound(_musicClip, true);
    }
  } else if (manager->IsSoundFXEnabled()) {
    manager->DisableSoundFX();
  } else {
    manager->EnableSoundFX();
  }
  Show();
}

void UIBAudioToggle::Show() {
  const bool on = IsOn();
  if (Engine::TextLabel* label = _label.get()) label->set_text(on ? _onText : _offText);
  if (Engine::UI::Image* image = _image.get()) image->set_color(on ? _onColor : _offColor);
}

}  // namespace Game::Scripts
