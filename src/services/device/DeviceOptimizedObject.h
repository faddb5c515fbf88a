/*
 * Adds one object reference per slot to the inherited call lists, so a single slot number picks
 * both the object, through Object, and the calls that go with it, through Calls.
 */
#pragma once
// Alternative scene objects for the screen slots, each slot with its call list (the lists
// are DeviceOptimizedEvent's), in slot order: [0] objectWith3x2, [1] objectWith4x3,
// [2] objectWith16x9, [3] objectWith19_5x9, [4] objectWith16x10, [5] objectWith17x10.
#include "platform/object/GameObject.h"
#include "services/device/DeviceOptimizedEvent.h"

namespace com::brenhal::gameplay::service {

struct DeviceOptimizedObject : DeviceOptimizedEvent {
  Engine::Ref<Engine::GameObject> objectWith3x2;
  Engine::Ref<Engine::GameObject> objectWith4x3;
  Engine::Ref<Engine::GameObject> objectWith16x9;
  Engine::Ref<Engine::GameObject> objectWith19_5x9;
  Engine::Ref<Engine::GameObject> objectWith16x10;
  Engine::Ref<Engine::GameObject> objectWith17x10;

  // Must keep the same order as Calls: slot 4 is objectWith16x10 here and
  // OnAndroid10x16DevicesEvent there. The slot has to be 0 to 5. The reference it returns may be
  // empty, so callers test get() before use.
  Engine::Ref<Engine::GameObject>& Object(int slot) {
    Engine::Ref<Engine::GameObject>* slots[kSlots] = {&objectWith3x2,    &objectWith4x3,   &objectWith16x9,
                                                      &objectWith19_5x9, &objectWith16x10, &objectWith17x10};
    return *slots[slot];
  }

  template <class D>
  static void Describe(D& d) {
    d.Field("objectWith3x2", &DeviceOptimizedObject::objectWith3x2);
    d.Field("objectWith4x3", &DeviceOptimizedObject::objectWith4x3);
    d.Field("objectWith16x9", &DeviceOptimizedObject::objectWith16x9);
    d.Field("objectWith19_5x9", &DeviceOptimizedObject::objectWith19_5x9);
    d.Field("objectWith16x10", &DeviceOptimizedObject::objectWith16x10);
    d.Field("objectWith17x10", &DeviceOptimizedObject::objectWith17x10);
    // The inherited call lists are described after the six objects, through the same describer.
    DeviceOptimizedEvent::Describe(d);
  }
};

}  // namespace com::brenhal::gameplay::service
