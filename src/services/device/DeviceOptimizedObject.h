#pragma once
// Alternative scene objects for the screen classes, each slot with its call list, in slot
// order: [0] 3x2, [1] 4x3, [2] 16x9, [3] 19.5x9, [4] 16x10, [5] 17x10.
#include "platform/content/CallList.h"
#include "platform/object/GameObject.h"

namespace com::brenhal::gameplay::service {

struct DeviceOptimizedObject {
  static constexpr int kSlots = 6;

  Engine::Ref<Engine::GameObject> objectWith3x2;
  Engine::CallList<> OnIPhoneLowEndDevicesEvent;
  Engine::Ref<Engine::GameObject> objectWith4x3;
  Engine::CallList<> OnIPadDevicesEvent;
  Engine::Ref<Engine::GameObject> objectWith16x9;
  Engine::CallList<> OnIPhoneDevicesEvent;
  Engine::Ref<Engine::GameObject> objectWith19_5x9;
  Engine::CallList<> OnIPhoneXDevicesEvent;
  Engine::Ref<Engine::GameObject> objectWith16x10;
  Engine::CallList<> OnAndroid10x16DevicesEvent;
  Engine::Ref<Engine::GameObject> objectWith17x10;
  Engine::CallList<> OnAndroid10x17DevicesEvent;

  Engine::Ref<Engine::GameObject>& Object(int slot) {
    Engine::Ref<Engine::GameObject>* slots[kSlots] = {&objectWith3x2,    &objectWith4x3,   &objectWith16x9,
                                                      &objectWith19_5x9, &objectWith16x10, &objectWith17x10};
    return *slots[slot];
  }
  Engine::CallList<>& Calls(int slot) {
    Engine::CallList<>* slots[kSlots] = {&OnIPhoneLowEndDevicesEvent, &OnIPadDevicesEvent,
                                         &OnIPhoneDevicesEvent,       &OnIPhoneXDevicesEvent,
                                         &OnAndroid10x16DevicesEvent, &OnAndroid10x17DevicesEvent};
    return *slots[slot];
  }

  template <class D>
  static void Describe(D& d) {
    d.Field("objectWith3x2", &DeviceOptimizedObject::objectWith3x2);
    d.Field("OnIPhoneLowEndDevicesEvent", &DeviceOptimizedObject::OnIPhoneLowEndDevicesEvent);
    d.Field("objectWith4x3", &DeviceOptimizedObject::objectWith4x3);
    d.Field("OnIPadDevicesEvent", &DeviceOptimizedObject::OnIPadDevicesEvent);
    d.Field("objectWith16x9", &DeviceOptimizedObject::objectWith16x9);
    d.Field("OnIPhoneDevicesEvent", &DeviceOptimizedObject::OnIPhoneDevicesEvent);
    d.Field("objectWith19_5x9", &DeviceOptimizedObject::objectWith19_5x9);
    d.Field("OnIPhoneXDevicesEvent", &DeviceOptimizedObject::OnIPhoneXDevicesEvent);
    d.Field("objectWith16x10", &DeviceOptimizedObject::objectWith16x10);
    d.Field("OnAndroid10x16DevicesEvent", &DeviceOptimizedObject::OnAndroid10x16DevicesEvent);
    d.Field("objectWith17x10", &DeviceOptimizedObject::objectWith17x10);
    d.Field("OnAndroid10x17DevicesEvent", &DeviceOptimizedObject::OnAndroid10x17DevicesEvent);
  }
};

}  // namespace com::brenhal::gameplay::service
