/*
 * Holds one call list per screen slot as a named field and maps a slot number to its list, so code
 * can choose by number while the fields are described by name.
 */
#pragma once
// The six call lists of the screen slots, in slot order: [0] 3x2, [1] 4x3, [2] 16x9,
// [3] 19.5x9, [4] 16x10, [5] 17x10. DeviceOptimizedObject adds an object to each slot.
#include "platform/content/CallList.h"

namespace com::brenhal::gameplay::service {

struct DeviceOptimizedEvent {
  // Sizes the slot tables here and in DeviceOptimizedObject and ends the slot loops in
  // DifferentDeviceEvent, so a new slot needs an entry in both tables.
  static constexpr int kSlots = 6;

  Engine::CallList<> OnIPhoneLowEndDevicesEvent;
  Engine::CallList<> OnIPadDevicesEvent;
  Engine::CallList<> OnIPhoneDevicesEvent;
  Engine::CallList<> OnIPhoneXDevicesEvent;
  Engine::CallList<> OnAndroid10x16DevicesEvent;
  Engine::CallList<> OnAndroid10x17DevicesEvent;

  // The returned reference points into this object and lives no longer than it does. The slot is
  // not range-checked: it must be 0 to 5, so the -1 that SlotFor can return has to be dropped by
  // the caller.
  Engine::CallList<>& Calls(int slot) {
    Engine::CallList<>* slots[kSlots] = {&OnIPhoneLowEndDevicesEvent, &OnIPadDevicesEvent,
                                         &OnIPhoneDevicesEvent,       &OnIPhoneXDevicesEvent,
                                         &OnAndroid10x16DevicesEvent, &OnAndroid10x17DevicesEvent};
    return *slots[slot];
  }

  template <class D>
  static void Describe(D& d) {
    d.Field("OnIPhoneLowEndDevicesEvent", &DeviceOptimizedEvent::OnIPhoneLowEndDevicesEvent);
    d.Field("OnIPadDevicesEvent", &DeviceOptimizedEvent::OnIPadDevicesEvent);
    d.Field("OnIPhoneDevicesEvent", &DeviceOptimizedEvent::OnIPhoneDevicesEvent);
    d.Field("OnIPhoneXDevicesEvent", &DeviceOptimizedEvent::OnIPhoneXDevicesEvent);
    d.Field("OnAndroid10x16DevicesEvent", &DeviceOptimizedEvent::OnAndroid10x16DevicesEvent);
    d.Field("OnAndroid10x17DevicesEvent", &DeviceOptimizedEvent::OnAndroid10x17DevicesEvent);
  }
};

}  // namespace com::brenhal::gameplay::service
