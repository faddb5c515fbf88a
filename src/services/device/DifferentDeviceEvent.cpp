/*
 * Maps the current aspect factor to a slot and uses that slot to switch objects or run calls.
 * EnableDeviceObjects works through the object entries, the InvokeDeviceEvent pair through the
 * separate event entries. Both paths record the slot in m_DeviceIndex, which EnableDeviceObjects
 * falls back on when the factor matches no slot.
 */
#include "services/device/DifferentDeviceEvent.h"

#include <string>

#include "platform/log/Log.h"
#include "services/device/DeviceInfoManager.h"

namespace com::brenhal::gameplay::service {

// The tests run from the highest bound down, so the first match wins: 16:9 is about 1.778 and
// gives 2, 1.7 gives 5, and 4:3, about 1.33, passes none and gives -1.
int DifferentDeviceEvent::SlotFor(float aspectFactor) {
  if (aspectFactor >= 1.77f) return 2;
  if (aspectFactor >= 1.7f) return 5;
  if (aspectFactor >= 1.6f) return 4;
  if (aspectFactor >= 1.5f) return 0;
  return -1;
}

void DifferentDeviceEvent::Start() {
  if (!DisabledTriggerOnStart) EnableDeviceObjects();
}

void DifferentDeviceEvent::EnableDeviceObjects() {
  const int slot = SlotFor(DeviceInfoManager::CurrentAspectFactor());
  if (slot >= 0) m_DeviceIndex = slot;
  const int k = m_DeviceIndex;
  for (std::size_t i = 0; i < deviceOptimizedObject.size(); ++i) {
    DeviceOptimizedObject& entry = deviceOptimizedObject[i];
    Engine::GameObject* chosen = entry.Object(k).get();
    if (chosen) {
      // The others go off before the chosen object comes on, and both happen before the slot's
      // calls run, so those calls find the entry already switched.
      DisableOtherObject(chosen, static_cast<int>(i));
      chosen->SetActive(true);
    }
    entry.Calls(k).Invoke();
    // An entry without an object for this slot shows its first filled one in slot order; its other
    // objects keep their state.
    if (!chosen) {
      for (int s = 0; s < DeviceOptimizedObject::kSlots; ++s) {
        if (Engine::GameObject* fallback = entry.Object(s).get()) {
          fallback->SetActive(true);
          break;
        }
      }
    }
  }
}

void DifferentDeviceEvent::DisableOtherObject(Engine::GameObject* enabledObject, int index) {
  if (index < 0 || index >= static_cast<int>(deviceOptimizedObject.size())) {
    Engine::Log::Error("DifferentDeviceEvent : no object entry " + std::to_string(index));
    return;
  }
  DeviceOptimizedObject& entry = deviceOptimizedObject[static_cast<std::size_t>(index)];
  for (int s = 0; s < DeviceOptimizedObject::kSlots; ++s) {
    Engine::GameObject* other = entry.Object(s).get();
    // Comparing pointers keeps the chosen object active even when several slots of the entry refer
    // to it.
    if (other && other != enabledObject) other->SetActive(false);
  }
}

void DifferentDeviceEvent::InvokeDeviceEvent() {
  for (std::size_t i = 0; i < deviceOptimizedEvent.size(); ++i) InvokeDeviceEvent(static_cast<int>(i));
}

void DifferentDeviceEvent::InvokeDeviceEvent(int objectIndex) {
  if (objectIndex < 0 || objectIndex >= static_cast<int>(deviceOptimizedEvent.size())) {
    Engine::Log::Error("DifferentDeviceEvent : no event entry " + std::to_string(objectIndex));
    return;
  }
  const int slot = SlotFor(DeviceInfoManager::CurrentAspectFactor());
  // Unlike EnableDeviceObjects, this runs nothing when no slot matches, rather than reusing the
  // last one.
  if (slot < 0) return;
  m_DeviceIndex = slot;
  deviceOptimizedEvent[static_cast<std::size_t>(objectIndex)].Calls(slot).Invoke();
}

}  // namespace com::brenhal::gameplay::service
