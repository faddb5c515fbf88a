#pragma once
// The full-screen colour flash shown when the player is hit: it tints a full-screen image
// with the flash colour and runs its alpha through a curve. Owned by the level's UIManager
// (ImageFlashReference). A new flash stops the one still playing and starts from 0.
#include "platform/math/AnimationCurve.h"
#include "platform/math/Vector.h"
#include "platform/object/Component.h"
#include "platform/tween/Tween.h"

namespace Engine::UI {
class Image;
}

namespace Game::Scripts {

class ImageFlash : public Engine::Behaviour {
 public:
  // Stops a flash still playing, then animates v over [0, 1] in `duration` seconds of game
  // time (-1: _duration), the image taking the flash colour with alpha alphaIntensity ×
  // curve(v); the curve is alphaCurve, or _alphaCurve when none is given.
  void Flash(const Engine::AnimationCurve* alphaCurve = nullptr, float alphaIntensity = 1, float duration = -1);
  bool IsFlashing() const { return _tweenForImageFlash.IsPlaying(); }

  Engine::Ref<Engine::UI::Image> _imageFlashReference;
  // Code-set: content has no curve values yet.
  Engine::AnimationCurve _alphaCurve = Engine::AnimationCurve::Linear(0, 1, 1, 0);
  Engine::Color _flashColor{1, 1, 1, 1};
  float _duration = 0.25f;

  template <class D>
  static void Describe(D& d) {
    d.Field("_imageFlashReference", &ImageFlash::_imageFlashReference);
    d.Field("_flashColor", &ImageFlash::_flashColor);
    d.Field("_duration", &ImageFlash::_duration);
    d.Method("Flash", &ImageFlash::FlashWithDefaults);
  }

 private:
  // The bindable form: the default curve, full intensity, _duration.
  void FlashWithDefaults() { Flash(); }

  Engine::Tween _tweenForImageFlash;
  bool missingImageReported_ = false;
};

}  // namespace Game::Scripts
