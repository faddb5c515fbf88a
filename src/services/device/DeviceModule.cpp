/*
 * Passes four device component classes to the type registry, each under a string equal to its
 * class name.
 */
#include "services/device/DeviceModule.h"

#include "platform/content/TypeRegistry.h"
#include "services/device/DeviceInfoManager.h"
#include "services/device/DevicePositionOptimizationAgent.h"
#include "services/device/DeviceScaleOptimizationAgent.h"
#include "services/device/DifferentDeviceEvent.h"

namespace com::brenhal::gameplay::service {

// The structs these components keep in lists, such as PositionalObject and DeviceOptimizedObject,
// are not registered here; they have Describe templates of their own.
void RegisterDeviceModule() {
  Engine::TypeRegistry::RegisterComponent<DeviceInfoManager>("DeviceInfoManager");
  Engine::TypeRegistry::RegisterComponent<DifferentDeviceEvent>("DifferentDeviceEvent");
  Engine::TypeRegistry::RegisterComponent<DevicePositionOptimizationAgent>("DevicePositionOptimizationAgent");
  Engine::TypeRegistry::RegisterComponent<DeviceScaleOptimizationAgent>("DeviceScaleOptimizationAgent");
}

}  // namespace com::brenhal::gameplay::service
