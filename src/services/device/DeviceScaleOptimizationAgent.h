#pragma once
// Sizes objects relative to the visible area of the orthographic main camera, on the first
// frame, through the device info manager's GetScaledValueForSprite: a UI element (one with
// a rectangle transform) gets that size, any other object that local scale. Without a
// device info manager it says so and sizes nothing.
#include <vector>

#include "platform/object/Component.h"
#include "services/device/ScalableObject.h"

namespace com::brenhal::gameplay::service {

class DeviceScaleOptimizationAgent : public Engine::Behaviour {
 public:
  std::vector<ScalableObject> scalableObject;

  void OptimizeObjectScaling();

  template <class D>
  static void Describe(D& d) {
    d.Field("scalableObject", &DeviceScaleOptimizationAgent::scalableObject);
    d.Method("OptimizeObjectScaling", &DeviceScaleOptimizationAgent::OptimizeObjectScaling);
  }

 protected:
  void Start() override { OptimizeObjectScaling(); }
};

}  // namespace com::brenhal::gameplay::service
