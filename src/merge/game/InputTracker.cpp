/*
 * Keeps a pointer image under the mouse or finger and swaps its sprite while the primary button is
 * held. Each late update converts the pointer position from pixels to canvas units, and that
 * conversion first refreshes the cached scale and centre offset if the window size has changed.
 */
#include "merge/game/InputTracker.h"

#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/window/Screen.h"

void InputTracker::Start() {
  // A tracker that loses the claim leaves claimed_ false, so its LateUpdate does nothing.
  if (!ClaimInstance()) return;
  claimed_ = true;
  FollowScreenSize();
}

void InputTracker::FollowScreenSize() {
  const int w = Engine::Screen::width();
  const int h = Engine::Screen::height();
  if (w == seenWidth_ && h == seenHeight_) return;
  seenWidth_ = w;
  seenHeight_ = h;
  float referenceHeight = 0;
  if (Engine::CanvasScaler* scaler = canvasScaler.get()) {
    referenceHeight = scaler->referenceResolution().y;
  } else if (!missingScalerReported_) {
    missingScalerReported_ = true;
    Engine::Log::Error(name() + " : canvasScaler is not assigned; the pointer image uses screen pixels as canvas units");
  }
  // No window (or no usable reference) leaves canvas units equal to pixels rather than
  // dividing by zero.
  reverseScaleFactor = (h > 0 && referenceHeight > 0) ? referenceHeight / static_cast<float>(h) : 1.0f;
  // For a 1080 by 1920 window and a reference height of 960 the factor is 0.5 and the offset (270,
  // 480), so pixel (540, 960) maps to (0, 0).
  canvasCentreDifference =
      Engine::Vector2(static_cast<float>(w), static_cast<float>(h)) * reverseScaleFactor * 0.5f;
}

Engine::Vector2 InputTracker::ConvertMouseSpaceToUISpace(Engine::Vector3 v) {
  return ConvertMouseSpaceToUISpace(Engine::Vector2(v.x, v.y));
}

Engine::Vector2 InputTracker::ConvertMouseSpaceToUISpace(Engine::Vector2 v) {
  FollowScreenSize();
  return v * reverseScaleFactor - canvasCentreDifference;
}

void InputTracker::LateUpdate() {
  if (!claimed_) return;
  if (Engine::RectTransform* rect = target.get())
    rect->set_anchoredPosition(ConvertMouseSpaceToUISpace(Engine::Input::mousePosition()));
  if (Engine::UI::Image* image = targetImage.get())
    image->set_sprite(Engine::Input::GetMouseButton(0) ? clickedSprite : releaasedSprite);
}
