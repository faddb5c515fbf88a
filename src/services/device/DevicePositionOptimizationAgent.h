#pragma once
// Places objects relative to the visible area of the orthographic main camera, on the first
// frame: each entry's position (-1 to 1 on each axis) times half the visible width and
// height, from the camera's position, at z 0. enableScaleWithAxis shrinks or stretches the
// area by scaledWithAxis first. Without a main camera it says so and places nothing.
#include <vector>

#include "platform/math/Vector.h"
#include "platform/object/Component.h"
#include "services/device/PositionalObject.h"

namespace com::brenhal::gameplay::service {

class DevicePositionOptimizationAgent : public Engine::Behaviour {
 public:
  bool enableScaleWithAxis = false;
  Engine::Vector2 scaledWithAxis{1, 1};
  std::vector<PositionalObject> positionalObject;

  void SetPositionOfAllObject();
  void SetPositionOfObject(Engine::Transform* reference, Engine::Vector2 position);

  template <class D>
  static void Describe(D& d) {
    d.Field("enableScaleWithAxis", &DevicePositionOptimizationAgent::enableScaleWithAxis);
    d.Field("scaledWithAxis", &DevicePositionOptimizationAgent::scaledWithAxis);
    d.Field("positionalObject", &DevicePositionOptimizationAgent::positionalObject);
    d.Method("SetPositionOfAllObject", &DevicePositionOptimizationAgent::SetPositionOfAllObject);
  }

 protected:
  void Start() override { SetPositionOfAllObject(); }

 private:
  struct Area {
    float halfHeight, halfWidth;
    Engine::Vector3 centre;
  };
  // False (said in the log) without a main camera.
  static bool VisibleArea(Area& out);
};

}  // namespace com::brenhal::gameplay::service
