#pragma once
// Switches between alternative scene objects, and runs content calls, by the screen's
// aspect class: on the first frame (unless DisabledTriggerOnStart) it activates each entry's
// object for the screen's slot, deactivating the entry's others, and runs that slot's calls.
// Slots by aspect factor: >= 1.77 the 16x9 slot, >= 1.7 17x10, >= 1.6 16x10, >= 1.5 3x2;
// below that the slot chosen last stays (3x2 at first). The 4x3 and 19.5x9 slots are never
// chosen. The aspect factor is the device info manager's, or the screen's when there is none.
#include <vector>

#include "platform/object/Component.h"
#include "services/device/DeviceOptimizedEvent.h"
#include "services/device/DeviceOptimizedObject.h"

namespace com::brenhal::gameplay::service {

class DifferentDeviceEvent : public Engine::Behaviour {
 public:
  bool DisabledTriggerOnStart = false;
  std::vector<DeviceOptimizedObject> deviceOptimizedObject;
  std::vector<DeviceOptimizedEvent> deviceOptimizedEvent;

  // The slot for an aspect factor, or -1 below 1.5.
  static int SlotFor(float aspectFactor);
  int DeviceIndex() const { return m_DeviceIndex; }

  void EnableDeviceObjects();
  void InvokeDeviceEvent();
  void InvokeDeviceEvent(int objectIndex);
  void DisableOtherObject(Engine::GameObject* enabledObject, int index);

  template <class D>
  static void Describe(D& d) {
    d.Field("DisabledTriggerOnStart", &DifferentDeviceEvent::DisabledTriggerOnStart);
    d.Field("deviceOptimizedObject", &DifferentDeviceEvent::deviceOptimizedObject);
    d.Field("deviceOptimizedEvent", &DifferentDeviceEvent::deviceOptimizedEvent);
    d.Method("EnableDeviceObjects", &DifferentDeviceEvent::EnableDeviceObjects);
    d.Method("InvokeDeviceEvent", static_cast<void (DifferentDeviceEvent::*)()>(&DifferentDeviceEvent::InvokeDeviceEvent));
  }

 protected:
  void Start() override;

 private:
  int m_DeviceIndex = 0;
};

}  // namespace com::brenhal::gameplay::service
