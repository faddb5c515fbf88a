/*
 * Runs one timed brush stroke at a time, spread over frames. Shoot stores the start point and
 * resets both countdowns; Update then turns the time left into a progress value, passes the colour
 * and size for it to the painting controller, stamps, and only afterwards moves the point. The
 * first stamp therefore lands exactly on the clamped start. While a stroke runs, a further Shoot
 * is ignored unless it forces a reset.
 */
#include "painting/game/PaintShooter.h"

#include <algorithm>

#include "platform/math/Mathf.h"
#include "platform/random/Random.h"
#include "platform/time/Time.h"

namespace Game::Painting {

using Engine::Mathf;

void PaintShooter::Shoot(Engine::Vector2 uv, bool looping, bool forceReset, std::function<void()> onDone) {
  // A refused call drops its onDone without calling it. A forced one replaces the running shot's
  // callback, which is then not called either.
  if (_isPaintShootingControllerRunning && !forceReset) return;
  _OnPaintShootingDone = std::move(onDone);
  _remainingTimeForTransition = _durationForTransition;
  // Zero makes the first Update stamp at once instead of waiting one interval.
  _remainingTimeForPaintShooting = 0;
  const float u = Mathf::Clamp(uv.x, 0.001f, 1.0f), v = Mathf::Clamp(uv.y, 0.001f, 1.0f);
  _uvxCordinate = u;
  _uvyCordinate = v;
  _uvy = v;
  _uvCordinate = {u, v};
  _interpolatedValue = 0;
  _isLooping = looping;
  _isPaintShootingControllerRunning = true;
}

void PaintShooter::Stop(bool invokeOnStopCallback) {
  // Cleared before the callback, so CanShoot() is already true inside it.
  _isPaintShootingControllerRunning = false;
  if (invokeOnStopCallback && _OnPaintShootingDone) _OnPaintShootingDone();
}

void PaintShooter::ChangeColor(Engine::Color color, float saturation) {
  // Scaling makes the start darker: full red with saturation 0.4 begins at red 0.4 and ends at 1.
  const Engine::Color start = color * Mathf::Clamp01(saturation);
  _colorGradient = Engine::Gradient({{start, 0}, {color, 1}}, {{1, 0}, {1, 1}});
}

void PaintShooter::Update() {
  if (!_isPaintShootingControllerRunning) return;
  const float dt = Engine::Time::deltaTime();
  _remainingTimeForTransition -= dt;
  _remainingTimeForPaintShooting -= dt;
  // A shot of no duration is over at once.
  const float p = _durationForTransition > 0 ? 1 - _remainingTimeForTransition / _durationForTransition : 1.0f;
  _interpolatedValue = p;
  // The timer is reloaded even without a controller. After a long frame the debt is cut to 0, so
  // missed stamps are not made up.
  if (_remainingTimeForPaintShooting <= 0) {
    if (PaintingController* controller = _paintingController.get()) {
      controller->ChangeBrushColor(_colorGradient.Evaluate(p));
      controller->ChangeBrushSize(_brushSize * _curveForBrushSize.Evaluate(p));
      controller->Paint(_uvCordinate);
    }
    // Added, not set: a stamp every interval stays in step with the frames (an interval just
    // over one frame still stamps every frame instead of every other one).
    _remainingTimeForPaintShooting = std::max(_remainingTimeForPaintShooting + _paintShootingInterval, 0.0f);
  }
  // A V shape over progress: p 0.25 gives 0.5, p 0.5 gives 0, p 0.75 gives 0.5 again.
  const float f = p <= 0.5f ? 1 - Mathf::Clamp(2 * p, 0.0f, 1.0f) : Mathf::Clamp(2 * (p - 0.5f), 0.0f, 1.0f);
  // Moves v toward the target by the fraction p. With start v 0.8, p 0.25 and a curve value of 1,
  // the target is 0.4 and v goes from 0.8 to 0.7.
  _uvy = _uvy + (f * _uvyCordinate * _curveForDistortionOnUVY.Evaluate(p) - _uvy) * Mathf::Clamp(p, 0.0f, 1.0f);
  const float r = Engine::Random::Range(-_distortionOnX, _distortionOnX);
  const float u = Mathf::Clamp(_uvxCordinate + r * _curveForDistortionOnUVX.Evaluate(p), 0.0f, 1.0f);
  _uvCordinate = {u, _uvy};
  if (p >= _maxProgression) {
    _isPaintShootingControllerRunning = false;
    if (!_isLooping && _OnPaintShootingDone) _OnPaintShootingDone();
  }
}

}  // namespace Game::Painting
