#pragma once
// Moves a brush along a scripted path in texture space and stamps it with a painting
// controller at a fixed interval: a shot runs for `_durationForTransition` seconds; its
// progress p picks the paint colour from `_colorGradient` and the brush size from
// `_curveForBrushSize`, the path swings v down toward 0 at mid-shot and back, and u jitters
// around the starting u. Idle → running (Shoot) → idle (progress reaches `_maxProgression`,
// or Stop). Main thread.
#include <functional>

#include "painting/game/PaintingController.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Gradient.h"
#include "platform/math/Vector.h"
#include "platform/object/Component.h"

namespace Game::Painting {

class PaintShooter : public Engine::Behaviour {
 public:
  template <class D>
  static void Describe(D& d) {
    d.Field("_paintingController", &PaintShooter::_paintingController);
    d.Field("_maxProgression", &PaintShooter::_maxProgression);
    d.Field("_durationForTransition", &PaintShooter::_durationForTransition);
    d.Field("_colorGradient", &PaintShooter::_colorGradient);
    d.Field("_paintShootingInterval", &PaintShooter::_paintShootingInterval);
    d.Field("_distortionOnX", &PaintShooter::_distortionOnX);
    d.Field("_curveForDistortionOnUVX", &PaintShooter::_curveForDistortionOnUVX);
    d.Field("_curveForDistortionOnUVY", &PaintShooter::_curveForDistortionOnUVY);
    d.Field("_brushSize", &PaintShooter::_brushSize);
    d.Field("_curveForBrushSize", &PaintShooter::_curveForBrushSize);
  }

  bool CanShoot() const { return !_isPaintShootingControllerRunning; }
  void Shoot(Engine::Vector2 uv, bool looping, bool forceReset, std::function<void()> onDone);
  void Stop(bool invokeOnStopCallback);
  void ChangeColor(Engine::Color color, float saturation);
  void ChangeColor(Engine::Gradient gradient) { _colorGradient = std::move(gradient); }

  void SetPaintingController(PaintingController* controller) { _paintingController = controller; }
  float InterpolatedValue() const { return _interpolatedValue; }
  Engine::Vector2 UvCordinate() const { return _uvCordinate; }
  const Engine::Gradient& ColorGradient() const { return _colorGradient; }
  bool IsLooping() const { return _isLooping; }

 protected:
  void Update() override;

 private:
  Engine::Ref<PaintingController> _paintingController;
  float _maxProgression = 1;
  float _durationForTransition = 1;
  Engine::Gradient _colorGradient;
  float _paintShootingInterval = 0.0167f;
  float _distortionOnX = 0.1f;
  Engine::AnimationCurve _curveForDistortionOnUVX = Engine::AnimationCurve::Constant(0, 1, 1);
  Engine::AnimationCurve _curveForDistortionOnUVY = Engine::AnimationCurve::Constant(0, 1, 1);
  float _brushSize = 0.1f;
  Engine::AnimationCurve _curveForBrushSize = Engine::AnimationCurve::Constant(0, 1, 1);
  Engine::Vector2 _uvCordinate;
  float _uvxCordinate = 0.5f;
  float _uvyCordinate = 0.5f;
  float _uvy = 0;
  float _interpolatedValue = 0;
  bool _isPaintShootingControllerRunning = false;
  bool _isLooping = false;
  float _remainingTimeForTransition = 0;
  float _remainingTimeForPaintShooting = 0;
  std::function<void()> _OnPaintShootingDone;
};

}  // namespace Game::Painting
