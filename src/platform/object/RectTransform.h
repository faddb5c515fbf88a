#pragma once
// The transform of a UI element: a rectangle placed inside its parent's rectangle. The
// anchors (fractions of the parent rect, min and max corner) say which part of the parent
// it follows; sizeDelta is its size beyond the anchors' span; the pivot (a fraction of its
// own rect) is the point anchoredPosition places, measured from the anchors' reference
// point. It sets the x and y of its local position from these, so world placement and the
// hierarchy work as for any transform. A parent that is not a RectTransform counts as an
// empty rect at its origin.
#include "platform/math/Rect.h"
#include "platform/object/Transform.h"

namespace Engine {

class RectTransform : public Transform {
 public:
  Vector2 anchorMin() const { return anchorMin_; }
  void set_anchorMin(Vector2 v) { SetShape(anchorMin_, v); }
  Vector2 anchorMax() const { return anchorMax_; }
  void set_anchorMax(Vector2 v) { SetShape(anchorMax_, v); }
  Vector2 pivot() const { return pivot_; }
  void set_pivot(Vector2 v) { SetShape(pivot_, v); }
  Vector2 sizeDelta() const { return sizeDelta_; }
  void set_sizeDelta(Vector2 v) { SetShape(sizeDelta_, v); }
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  void set_anchoredPosition(Vector2 v) { Set(anchoredPosition_, v); }

  // In local space: the corner at -pivot * size, and the size.
  Rect rect() const;

  // Anchors, position and size at once, laid out once (a layout group placing its children);
  // nothing happens when all four are as given.
  void SetPlacement(Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition, Vector2 sizeDelta);

  // Places this rect inside its parent's again, and the rect children inside this one.
  void Layout();
  void OnAfterDeserialize() override { Layout(); }

  template <class D>
  static void Describe(D& d) {
    d.Field("anchorMin", &RectTransform::anchorMin_);
    d.Field("anchorMax", &RectTransform::anchorMax_);
    d.Field("pivot", &RectTransform::pivot_);
    d.Field("sizeDelta", &RectTransform::sizeDelta_);
    d.Field("anchoredPosition", &RectTransform::anchoredPosition_);
  }

 protected:
  void OnTransformParentChanged() override { Layout(); }

 private:
  void Set(Vector2& field, Vector2 value) {
    field = value;
    Layout();
  }
  // A field the parent's layout reads (Transform::childrenVersion).
  void SetShape(Vector2& field, Vector2 value) {
    if (field == value) return;
    Set(field, value);
    NoteShapeChanged();
  }
  void NoteShapeChanged() {
    if (Transform* up = parent()) up->NoteChildrenChanged();
  }
  Rect ParentRect() const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  Vector2 anchoredPosition_{};
};

}  // namespace Engine
