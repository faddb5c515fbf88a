#pragma once
// Draws a pointer image where the player touches, with one sprite while the primary pointer
// is held and another otherwise. One per run: the first tracker to reach its first frame
// becomes Instance and survives scene loads; a later one destroys its own object.
//
// Window pixels become canvas units through the scaler's reference height (the pointer
// canvas is taken to scale with the screen height, the image anchored at its centre). The
// screen size is read again whenever it changes, not only on the first frame, so the image
// stays under the finger after the window is resized. Main thread only.
#include <string>

#include "platform/math/Vector.h"
#include "platform/object/RectTransform.h"
#include "platform/object/SingletonBehaviour.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"

class InputTracker : public Engine::SingletonBehaviour<InputTracker> {
 public:
  static constexpr const char* kSingletonName = "InputTracker";

  // (v.x, v.y) in pixels from the bottom-left corner, as canvas units from the canvas centre.
  Engine::Vector2 ConvertMouseSpaceToUISpace(Engine::Vector3 v);
  Engine::Vector2 ConvertMouseSpaceToUISpace(Engine::Vector2 v);

  float ReverseScaleFactor() const { return reverseScaleFactor; }
  Engine::Vector2 CanvasCentreDifference() const { return canvasCentreDifference; }

  Engine::Ref<Engine::CanvasScaler> canvasScaler;
  Engine::Ref<Engine::RectTransform> target;
  Engine::Ref<Engine::UI::Image> targetImage;
  std::string clickedSprite;
  std::string releaasedSprite;

  template <class D>
  static void Describe(D& d) {
    d.Field("canvasScaler", &InputTracker::canvasScaler);
    d.Field("target", &InputTracker::target);
    d.Field("targetImage", &InputTracker::targetImage);
    d.Field("clickedSprite", &InputTracker::clickedSprite);
    d.Field("releaasedSprite", &InputTracker::releaasedSprite);
  }

 protected:
  // The instance is claimed on the first frame, not at creation.
  void Awake() override {}
  void Start() override;
  void LateUpdate() override;

 private:
  // Recomputes the factor and the centre offset when the screen size moved since last read.
  void FollowScreenSize();

  float reverseScaleFactor = 1;
  Engine::Vector2 canvasCentreDifference;
  int seenWidth_ = -1;
  int seenHeight_ = -1;
  bool claimed_ = false;
  bool missingScalerReported_ = false;
};
