/*
 * Turns positions given as fractions of the visible area into world positions. VisibleArea
 * measures that area from the main camera and the current aspect factor, and both setters leave
 * everything in place when it fails. One setter measures once for the whole list, the other for a
 * single listed object.
 */
#include "services/device/DevicePositionOptimizationAgent.h"

#include "platform/camera/Camera.h"
#include "platform/log/Log.h"
#include "services/device/DeviceInfoManager.h"

namespace com::brenhal::gameplay::service {

bool DevicePositionOptimizationAgent::VisibleArea(Area& out) {
  const Engine::Camera* camera = Engine::Camera::main();
  if (!camera) {
    Engine::Log::Warning("DevicePositionOptimizationAgent : there is no main camera; nothing is placed");
    return false;
  }
  // The factor serves as height over width in portrait and width over height in landscape. With a
  // half height of 5 and a factor of 2, the half width is 2.5 in portrait and 10 in landscape.
  const float factor = DeviceInfoManager::CurrentAspectFactor();
  out.halfHeight = camera->orthographicSize();
  out.halfWidth = DeviceInfoManager::CurrentIsPortrait() ? out.halfHeight / factor : out.halfHeight * factor;
  out.centre = camera->transform()->position();
  return true;
}

void DevicePositionOptimizationAgent::SetPositionOfAllObject() {
  Area area{};
  if (!VisibleArea(area)) return;
  float sy = 1;
  float w = area.halfWidth;
  if (enableScaleWithAxis) {
    sy = scaledWithAxis.y;
    w *= scaledWithAxis.x;
  }
  // With a half width of 3 and scaledWithAxis.x of 0.5, w is 1.5, so position.x -1 lands 1.5 left
  // of the camera.
  for (PositionalObject& p : positionalObject) {
    Engine::Transform* t = p.reference.get();
    if (!t) continue;
    t->set_position({area.centre.x + p.position.x * w, area.centre.y + area.halfHeight * sy * p.position.y, 0});
  }
}

// Moves the object only if it is in the list, and uses the position passed in with the unscaled
// area; the entry's stored position is neither read nor changed.
void DevicePositionOptimizationAgent::SetPositionOfObject(Engine::Transform* reference, Engine::Vector2 position) {
  for (PositionalObject& p : positionalObject) {
    if (!reference || p.reference.get() != reference) continue;
    Area area{};
    if (!VisibleArea(area)) return;
    reference->set_position(
        {area.centre.x + position.x * area.halfWidth, area.centre.y + position.y * area.halfHeight, 0});
    return;
  }
}

}  // namespace com::brenhal::gameplay::service
