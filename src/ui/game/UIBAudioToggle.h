#pragma once
// A main-menu switch for music or for sound effects, bound to the audio manager: a tap turns
// its kind off or back on (the manager keeps the choice in the preferences, so it holds
// across runs) and the label shows the state. Turning music back on starts the music clip.
#include <string>

#include "platform/text/TextLabel.h"
#include "platform/ui/Image.h"
#include "ui/UIButton.h"

namespace Game::Scripts {

class UIBAudioToggle : public Project::UI::UIButton {
 public:
  bool _isMusic = true;  // false: the sound-effects switch
  std::string _musicClip = "Music";
  std::string _onText = "ON";
  std::string _offText = "OFF";
  Engine::Ref<Engine::TextLabel> _label;
  Engine::Ref<Engine::UI::Image> _image;
  Engine::Color _onColor{1, 1, 1, 1};
  Engine::Color _offColor{0.55f, 0.55f, 0.6f, 1};

  // Whether the switch's kind is on now (on when there is no manager to ask).
  bool IsOn() const;

  template <class D>
  static void Describe(D& d) {
    d.Field("_isMusic", &UIBAudioToggle::_isMusic);
    d.Field("_musicClip", &UIBAudioToggle::_musicClip);
    d.Field("_onText", &UIBAudioToggle::_onText);
    d.Field("_offText", &UIBAudioToggle::_offText);
    d.Field("_label", &UIBAudioToggle::_label);
    d.Field("_image", &UIBAudioToggle::_image);
    d.Field("_onColor", &UIBAudioToggle::_onColor);
    d.Field("_offColor", &UIBAudioToggle::_offColor);
  }

 protected:
  void OnEnable() override;
  void OnButtonClick() override;

 private:
  void Show();
};

}  // namespace Game::Scripts
