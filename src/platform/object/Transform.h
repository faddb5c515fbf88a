#pragma once
// Position, rotation and scale of a scene object, local to its parent. World values are
// computed through the parent chain. The hierarchy itself (children, their order) lives on
// GameObject; Transform gives the familiar access to it.
#include <vector>

#include "platform/math/Vector.h"
#include "platform/object/Component.h"

namespace Engine {

class Transform : public Component {
 public:
  Vector3 localPosition() const { return localPosition_; }
  void set_localPosition(Vector3 p) { localPosition_ = p; }
  Quaternion localRotation() const { return localRotation_; }
  void set_localRotation(Quaternion q) { localRotation_ = q.normalized(); }
  Vector3 localScale() const { return localScale_; }
  void set_localScale(Vector3 s) { localScale_ = s; }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void set_localEulerAngles(Vector3 deg) { localRotation_ = Quaternion::Euler(deg); }

  Vector3 position() const;
  void set_position(Vector3 world);
  Quaternion rotation() const;
  void set_rotation(Quaternion world);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  Vector3 lossyScale() const;

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  void Rotate(Vector3 eulerDegrees);  // about the object's own axes

  Transform* parent() const;
  // worldPositionStays: keep the world placement (default) or keep the local values.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  std::size_t childCount() const;
  Transform* GetChild(std::size_t index) const;
  Transform* root() const;
  Transform* Find(const std::string& path) const;  // "a/b/c" below this transform
  bool IsChildOf(const Transform* other) const;

 private:
  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_{1, 1, 1};
};

}  // namespace Engine
