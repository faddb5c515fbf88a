/*
 * Plays a flash as one tween that rewrites the image's whole colour at each step. Colour, curve
 * and image reference are captured when the flash starts, so changing the fields midway affects
 * only the next one.
 */
#include "ui/game/ImageFlash.h"

#include "core/TweenUtility.h"
#include "platform/log/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace Game::Scripts {

void ImageFlash::Flash(const Engine::AnimationCurve* alphaCurve, float alphaIntensity, float duration) {
  com::brenhal::core::TweenUtility::KillIfPlaying(_tweenForImageFlash, false);
  if (!_imageFlashReference.get()) {
    // Logged once per component, or every further flash would repeat the error.
    if (!missingImageReported_)
      Engine::Log::Error(name() + " : ImageFlash has no image (_imageFlashReference); the flash is not shown");
    missingImageReported_ = true;
    return;
  }
  const Engine::Color color = _flashColor;
  // The curve is copied: the caller's may not outlive the flash.
  const Engine::AnimationCurve curve = alphaCurve ? *alphaCurve : _alphaCurve;
  // Only exactly -1 selects _duration; zero and other negative values are passed on.
  const float seconds = duration == -1 ? _duration : duration;
  Engine::Ref<Engine::UI::Image> image = _imageFlashReference;
  // With the default curve falling from 1 to 0 and an intensity of 0.5, v = 0.25 gives alpha 0.5 *
  // 0.75 = 0.375.
  _tweenForImageFlash = Engine::Tweens::To(0.0f, 1.0f, seconds, [image, color, curve, alphaIntensity](float v) {
                          if (Engine::UI::Image* img = image.get())
                            img->set_color({color.r, color.g, color.b, alphaIntensity * curve.Evaluate(v)});
                        }).SetTarget(this);
}

}  // namespace Game::Scripts
