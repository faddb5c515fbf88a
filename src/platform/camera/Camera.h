#pragma once
// A camera: how the scene is seen from its object's transform. Perspective (a vertical field
// of view in degrees) or orthographic (half the view's height in world units), between the
// near and far clip planes; the aspect ratio is the window's (its drawable size, the screen
// size of this build). Screen points are in pixels from the bottom-left corner; viewport
// points run from (0, 0) there to (1, 1) at the top right; a point's z is its distance in
// front of the camera along its forward axis.
//
// The main camera is the first enabled camera (in the order cameras were enabled) on an
// object tagged "MainCamera". Cameras are listed with the context's CameraSystem while they
// are enabled. Main thread only.
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector.h"
#include "platform/object/Component.h"

namespace Engine {

// What a camera does to the image before it draws: fill it with the background colour
// (Skybox does the same: there is no sky), keep the colour and clear only the depth, or
// keep both.
enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Behaviour {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  // The main camera, or null when no enabled camera carries the tag.
  static Camera* main();
  // Every enabled camera, in the order they were enabled.
  static std::vector<Camera*> allCameras();

  bool orthographic() const { return orthographic_; }
  void set_orthographic(bool value) { orthographic_ = value; }
  float fieldOfView() const { return fieldOfView_; }
  void set_fieldOfView(float degrees) { fieldOfView_ = degrees; }
  float orthographicSize() const { return orthographicSize_; }
  void set_orthographicSize(float size) { orthographicSize_ = size; }
  float nearClipPlane() const { return nearClipPlane_; }
  void set_nearClipPlane(float distance) { nearClipPlane_ = distance; }
  float farClipPlane() const { return farClipPlane_; }
  void set_farClipPlane(float distance) { farClipPlane_ = distance; }
  // Cameras draw lowest depth first, each over the image the ones before made.
  float depth() const { return depth_; }
  void set_depth(float value) { depth_ = value; }
  CameraClearFlags clearFlags() const { return clearFlags_; }
  void set_clearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
  Color backgroundColor() const { return backgroundColor_; }
  void set_backgroundColor(Color c) { backgroundColor_ = c; }

  // The window's drawable size (540 x 960, the default window, when the run has none).
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  // World to camera space: camera space looks down its -z axis, as the renderer expects.
  Matrix4x4 worldToCameraMatrix() const;
  // Camera space to clip space (depth from -1 at the near plane to 1 at the far plane).
  Matrix4x4 projectionMatrix() const;

  // The ray from the near plane through a screen point (its z is ignored). Perspective rays
  // start on the near plane and spread from the camera; orthographic ones are parallel to
  // the forward axis.
  Ray ScreenPointToRay(Vector3 screenPoint) const;
  Ray ViewportPointToRay(Vector3 viewportPoint) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ScreenToViewportPoint(Vector3 screenPoint) const;
  Vector3 ViewportToScreenPoint(Vector3 viewportPoint) const;

  template <class D>
  static void Describe(D& d) {
    d.Field("orthographic", &Camera::orthographic_);
    d.Field("fieldOfView", &Camera::fieldOfView_);
    d.Field("orthographicSize", &Camera::orthographicSize_);
    d.Field("nearClipPlane", &Camera::nearClipPlane_);
    d.Field("farClipPlane", &Camera::farClipPlane_);
    d.Field("depth", &Camera::depth_);
    d.Field("clearFlags", &Camera::clearFlags_);
    d.Field("backgroundColor", &Camera::backgroundColor_);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool orthographic_ = false;
  float fieldOfView_ = 60.0f;
  float orthographicSize_ = 5.0f;
  float nearClipPlane_ = 0.3f;
  float farClipPlane_ = 1000.0f;
  float depth_ = 0;
  CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
  Color backgroundColor_{0.19f, 0.30f, 0.47f, 1};
};

}  // namespace Engine
