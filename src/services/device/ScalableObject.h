#pragma once
// One object the scale agent sizes, as a share of the visible area.
#include "platform/object/Transform.h"

namespace com::brenhal::gameplay::service {

struct ScalableObject {
  float scaleFactor = 1;
  Engine::Ref<Engine::Transform> reference;

  template <class D>
  static void Describe(D& d) {
    d.Field("scaleFactor", &ScalableObject::scaleFactor);
    d.Field("reference", &ScalableObject::reference);
  }
};

}  // namespace com::brenhal::gameplay::service
