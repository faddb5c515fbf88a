#pragma once
// Stands its object on a Bézier path at a fraction of the path's length, displaced sideways
// and up within the given ranges (0.5 and 0.5 is on the path itself), optionally turned with
// the path. PassData hands it the path and a distance; ChangePositionAndRotation applies them.
#include "platform/math/Vector.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/path/BezierPath.h"

namespace Module::Path {

class ObjectPositionOnPath : public Engine::Behaviour {
 public:
  void PassData(Engine::BezierPath* path, float distanceTraveled, float maxHorizontalDisplacement,
                float maxVerticalDisplacement);
  void ChangePositionAndRotation();

  float Horizontal() const { return _horizontal; }
  void SetHorizontal(float value) { _horizontal = value; }
  float Vertical() const { return _vertical; }
  void SetVertical(float value) { _vertical = value; }

  template <class D>
  static void Describe(D& d) {
    d.Field("_path", &ObjectPositionOnPath::_path);
    d.Field("_positionOffset", &ObjectPositionOnPath::_positionOffset);
    d.Field("_rotationEnabled", &ObjectPositionOnPath::_rotationEnabled);
    d.Field("_forward", &ObjectPositionOnPath::_forward);
    d.Field("_maxHorizontalDisplacement", &ObjectPositionOnPath::_maxHorizontalDisplacement);
    d.Field("_horizontal", &ObjectPositionOnPath::_horizontal);
    d.Field("_vertical", &ObjectPositionOnPath::_vertical);
    d.Field("_maxVerticalDisplacement", &ObjectPositionOnPath::_maxVerticalDisplacement);
    d.Method("ChangePositionAndRotation", &ObjectPositionOnPath::ChangePositionAndRotation);
  }

  Engine::Ref<Engine::BezierPath> _path;
  Engine::Vector3 _positionOffset{};
  bool _rotationEnabled = false;
  float _forward = 0;
  float _maxHorizontalDisplacement = 0;
  float _horizontal = 0.5f;
  float _vertical = 0.5f;
  float _maxVerticalDisplacement = 0;
  float _distanceTraveled = 0;
};

}  // namespace Module::Path
