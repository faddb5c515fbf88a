#pragma once
// One object the position agent places, and where within the visible area.
#include "platform/object/Transform.h"
#include "services/device/UnitVector2D.h"

namespace com::brenhal::gameplay::service {

struct PositionalObject {
  Engine::Ref<Engine::Transform> reference;
  UnitVector2D position;

  template <class D>
  static void Describe(D& d) {
    d.Field("reference", &PositionalObject::reference);
    d.Field("position", &PositionalObject::position);
  }
};

}  // namespace com::brenhal::gameplay::service
