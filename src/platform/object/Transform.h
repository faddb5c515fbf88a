#pragma once
// Position, rotation and scale of a scene object, local to its parent. The world values and
// the local-to-world matrix are cached: a change of this transform, of any ancestor, or of
// the parent itself marks the subtree stale, and the next read recomputes from the nearest
// fresh ancestor down. The hierarchy itself (children, their order) lives on GameObject;
// Transform gives the familiar access to it. Subclasses (RectTransform) add placement of
// their own; an object has exactly one transform, of either kind.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector.h"
#include "platform/object/Component.h"

namespace Engine {

class Transform : public Component {
 public:
  Vector3 localPosition() const { return localPosition_; }
  void set_localPosition(Vector3 p) {
    localPosition_ = p;
    MarkDirty();
  }
  Quaternion localRotation() const { return localRotation_; }
  void set_localRotation(Quaternion q) {
    localRotation_ = q.normalized();
    MarkDirty();
  }
  Vector3 localScale() const { return localScale_; }
  void set_localScale(Vector3 s) {
    localScale_ = s;
    MarkDirty();
  }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void set_localEulerAngles(Vector3 deg) { set_localRotation(Quaternion::Euler(deg)); }

  Vector3 position() const { return Placement().position; }
  void set_position(Vector3 world);
  Quaternion rotation() const { return Placement().rotation; }
  void set_rotation(Quaternion world);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  // The product of the local scales up the chain (rotation ignored).
  Vector3 lossyScale() const { return Placement().lossyScale; }
  const Matrix4x4& localToWorldMatrix() const { return Placement().localToWorld; }
  Matrix4x4 worldToLocalMatrix() const;

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }

  Vector3 TransformPoint(Vector3 local) const { return localToWorldMatrix().MultiplyPoint3x4(local); }
  Vector3 TransformVector(Vector3 local) const { return localToWorldMatrix().MultiplyVector(local); }
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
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
  // Place among the parent's children (or the scene's roots: always 0 there); drawing and
  // layout follow this order.
  std::size_t GetSiblingIndex() const;
  void SetSiblingIndex(std::size_t index);  // clamped to the last place
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(static_cast<std::size_t>(-1)); }

  // Counts the changes a layout of the direct children depends on: a child added, removed,
  // re-ordered, activated or deactivated, or a rect child's size, anchors or pivot set. A
  // layout compares it with the count it last saw instead of walking the children.
  std::uint32_t childrenVersion() const { return childrenVersion_; }
  void NoteChildrenChanged() { ++childrenVersion_; }

  // Whether the cached world values are stale (for tests of the cache).
  bool worldCacheStale() const { return dirty_; }
  // After the content wrote fields of a transform kind directly: derived placement
  // (a rect's local position) follows them.
  virtual void OnAfterDeserialize() {}

 protected:
  friend class GameObject;
  // After the parent changed (reparenting, or the transform taking over an object).
  virtual void OnTransformParentChanged() {}
  // Marks this transform and everything below it stale. A stale transform's subtree is
  // stale already, so the walk stops there.
  void MarkDirty() {
    if (!dirty_) Invalidate();
  }

  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_{1, 1, 1};

 private:
  struct WorldPlacement {
    Matrix4x4 localToWorld;
    Quaternion rotation;
    Vector3 position;
    Vector3 lossyScale{1, 1, 1};
  };
  const WorldPlacement& Placement() const {
    if (dirty_) Recompute();
    return world_;
  }
  void Recompute() const;
  // Marks this stale and its children's subtrees, whatever this one's state: for a
  // transform that takes over an object whose children were read already.
  void Invalidate();

  mutable WorldPlacement world_;
  mutable bool dirty_ = true;
  std::uint32_t childrenVersion_ = 0;
};

}  // namespace Engine
