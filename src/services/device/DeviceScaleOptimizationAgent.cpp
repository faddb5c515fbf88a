/*
 * Asks the DeviceInfoManager instance for a size for each listed object's scaleFactor and applies
 * it in one of two ways, depending on the kind of transform. Entries with an empty reference are
 * skipped.
 */
#include "services/device/DeviceScaleOptimizationAgent.h"

#include "platform/log/Log.h"
#include "platform/object/RectTransform.h"
#include "services/device/DeviceInfoManager.h"

namespace com::brenhal::gameplay::service {

void DeviceScaleOptimizationAgent::OptimizeObjectScaling() {
  const DeviceInfoManager* device = DeviceInfoManager::Instance.get();
  if (!device) {
    Engine::Log::Warning("DeviceScaleOptimizationAgent : there is no DeviceInfoManager; nothing is sized");
    return;
  }
  for (ScalableObject& s : scalableObject) {
    Engine::Transform* t = s.reference.get();
    if (!t) continue;
    const Engine::Vector3 scaled = device->GetScaledValueForSprite(s.scaleFactor);
    // A RectTransform is also a Transform, so the cast tells the two apart. Its size takes x and y
    // only; the z of the result is used just for the local scale.
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(t)) {
      rect->set_sizeDelta({scaled.x, scaled.y});
    } else {
      t->set_localScale(scaled);
    }
  }
}

}  // namespace com::brenhal::gameplay::service
