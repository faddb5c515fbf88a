#pragma once
// The root of a UI tree. A screen-space canvas (Overlay, or ScreenSpaceCamera: drawn
// through a camera at planeDistance in front of it) sizes its RectTransform to the window
// in canvas units, so its children lay out against the screen; a world-space canvas keeps
// the rect it was given and sits in the scene like any object. Canvases draw and take
// pointer hits in sortingOrder (higher in front). Window pixels (origin bottom-left) meet
// canvas units only in ScreenToCanvasPoint / CanvasToScreenPoint. The canvas reads the
// window's size each frame and re-lays out only when it changed. Main thread only.
#include <cstdint>

#include "platform/math/Vector.h"
#include "platform/object/Component.h"

namespace Engine {

class RectTransform;

class Canvas : public Behaviour {
 public:
  enum class RenderMode : std::uint8_t { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

  RenderMode renderMode() const { return renderMode_; }
  void set_renderMode(RenderMode mode);
  int sortingOrder() const { return sortingOrder_; }
  void set_sortingOrder(int order) { sortingOrder_ = order; }
  float planeDistance() const { return planeDistance_; }
  void set_planeDistance(float distance) { planeDistance_ = distance; }
  bool isScreenSpace() const { return renderMode_ != RenderMode::WorldSpace; }
  // The camera a ScreenSpaceCamera canvas is drawn through (a Camera; null when none is set).
  Behaviour* worldCamera() const { return worldCamera_.get(); }
  void set_worldCamera(Behaviour* camera) { worldCamera_ = camera; }

  // Window pixels per canvas unit (from the CanvasScaler on this object; 1 without one or
  // in world space; a canvas nested in another takes its root's), as of the last refresh.
  float scaleFactor() const { return scaleFactor_; }
  // The canvas's own transform (its object is given a RectTransform when the canvas awakes).
  RectTransform* rectTransform() const;

  // The one conversion between window pixels and canvas units, both from the bottom-left.
  Vector2 ScreenToCanvasPoint(Vector2 pixels) const { return pixels * (1.0f / scaleFactor_); }
  Vector2 CanvasToScreenPoint(Vector2 units) const { return units * scaleFactor_; }

  // Reads the window's size and the scaler again; re-sizes the root rect when either moved.
  // Runs on enable and every frame; callable at once after changing the scaler.
  void Refresh(bool force = false);

  template <class D>
  static void Describe(D& d) {
    d.Field("renderMode", &Canvas::renderMode_);
    d.Field("sortingOrder", &Canvas::sortingOrder_);
    d.Field("planeDistance", &Canvas::planeDistance_);
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override { Refresh(); }
  // Before the game's behaviours, so they read this frame's screen rect.
  int ExecutionOrder() const override { return -1000; }

 private:
  // The outermost enabled canvas above this one; null for a root canvas.
  Canvas* RootAbove() const;
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  int sortingOrder_ = 0;
  float planeDistance_ = 100;
  Ref<Behaviour> worldCamera_;
  float scaleFactor_ = 1;
  int seenWidth_ = -1;
  int seenHeight_ = -1;
};

}  // namespace Engine
