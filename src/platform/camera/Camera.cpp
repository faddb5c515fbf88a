/*
 * Converts points between world, viewport and screen, and builds rays back into the scene. World
 * points pass through the view and projection matrices and are rescaled from [-1, 1] to [0, 1].
 * The ray methods rebuild the same view volume from the lens settings instead of inverting those
 * matrices, so a change to one side must be matched in the other. Matrices are computed afresh on
 * each call from the transform, settings and window size.
 */
#include "platform/camera/Camera.h"

#include <cmath>

#include "platform/camera/CameraSystem.h"
#include "platform/context/Context.h"
#include "platform/math/Mathf.h"
#include "platform/object/GameObject.h"
#include "platform/window/Window.h"

namespace Engine {

Camera* Camera::main() {
  CameraSystem* system = CameraSystem::Current();
  return system ? system->MainCamera() : nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  CameraSystem* system = CameraSystem::Current();
  return system ? system->Cameras() : std::vector<Camera*>{};
}

void Camera::OnEnable() {
  if (CameraSystem* system = CameraSystem::Current()) system->AddCamera(this);
}

void Camera::OnDisable() {
  if (CameraSystem* system = CameraSystem::Current()) system->RemoveCamera(this);
}

int Camera::pixelWidth() const {
  Context* c = Context::Current();
  // A window of width 0 also gets the default, which keeps the divisions by pixel size valid.
  return c && c->window && c->window->width() > 0 ? c->window->width() : WindowSettings{}.width;
}

int Camera::pixelHeight() const {
  Context* c = Context::Current();
  return c && c->window && c->window->height() > 0 ? c->window->height() : WindowSettings{}.height;
}

float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

Matrix4x4 Camera::worldToCameraMatrix() const {
  const Transform* t = transform();
  Matrix4x4 flip;
  flip(2, 2) = -1;
  // Unit scale keeps the object's own scale out of the view. The flip turns local +z, the camera's
  // forward, into -z: a point 5 units ahead gets z = -5.
  return flip * Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()).InverseAffine();
}

Matrix4x4 Camera::projectionMatrix() const {
  const float n = nearClipPlane_;
  const float f = farClipPlane_;
  Matrix4x4 p = Matrix4x4::zero();
  if (orthographic_) {
    const float top = orthographicSize_;
    // Size 5 in a 540 x 960 window has aspect 0.5625, so the view reaches 2.8125 units to each
    // side.
    const float right = top * aspect();
    p(0, 0) = 1.0f / right;
    p(1, 1) = 1.0f / top;
    p(2, 2) = -2.0f / (f - n);
    p(2, 3) = -(f + n) / (f - n);
    p(3, 3) = 1.0f;
    return p;
  }
  const float cot = 1.0f / std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
  p(0, 0) = cot / aspect();
  p(1, 1) = cot;
  p(2, 2) = -(f + n) / (f - n);
  p(2, 3) = -2.0f * f * n / (f - n);
  // Makes w the distance in front of the camera, so the divide by w shrinks far points.
  p(3, 2) = -1.0f;
  return p;
}

Ray Camera::ViewportPointToRay(Vector3 viewportPoint) const {
  const Transform* t = transform();
  const float nx = viewportPoint.x * 2.0f - 1.0f;
  const float ny = viewportPoint.y * 2.0f - 1.0f;
  const Quaternion rotation = t->rotation();
  if (orthographic_) {
    // The start point moves instead of the direction: with size 5, viewport y = 1 starts 5 units
    // above the centre.
    const Vector3 local{nx * orthographicSize_ * aspect(), ny * orthographicSize_, nearClipPlane_};
    return Ray(t->position() + rotation * local, rotation * Vector3::forward());
  }
  const float tanHalf = std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
  // z stays 1, unnormalised, so scaling by nearClipPlane_ lands on the flat near plane even at the
  // corners.
  const Vector3 local{nx * tanHalf * aspect(), ny * tanHalf, 1.0f};
  const Vector3 direction = rotation * local;
  return Ray(t->position() + direction * nearClipPlane_, direction);
}

Ray Camera::ScreenPointToRay(Vector3 screenPoint) const { return ViewportPointToRay(ScreenToViewportPoint(screenPoint)); }

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Matrix4x4 view = worldToCameraMatrix();
  const Vector3 inCamera = view.MultiplyPoint3x4(world);
  // Negative behind the camera, where a perspective x and y come out mirrored, so check z before
  // using them.
  const float depth = -inCamera.z;
  if (!orthographic_ && depth == 0.0f) return {0.5f, 0.5f, 0.0f};  // on the camera's own plane: no projection
  const Vector3 ndc = projectionMatrix().MultiplyPoint(inCamera);
  return {(ndc.x + 1.0f) * 0.5f, (ndc.y + 1.0f) * 0.5f, depth};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToViewportPoint(Vector3 p) const {
  return {p.x / static_cast<float>(pixelWidth()), p.y / static_cast<float>(pixelHeight()), p.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 p) const {
  return {p.x * static_cast<float>(pixelWidth()), p.y * static_cast<float>(pixelHeight()), p.z};
}

}  // namespace Engine
