#pragma once
// The base of the layout groups: arranges the active RectTransform children of its object
// inside its own rect (less the padding), in sibling order, setting each child's anchors to
// the rect's top-left corner, its anchored position and (where the group says so) its size.
// Children keep their pivots.
//
// Incremental: a group lays out again only when something it depends on changed since its
// last layout: a child added, removed, re-ordered, activated or deactivated, a child's size,
// anchors or pivot (Transform::childrenVersion), its own rect's size, one of its settings, or
// its being enabled. It checks in its LateUpdate, so what the behaviours of a frame did is laid
// out before the frame's canvases are drawn and before the next frame's pointer hit tests;
// a frame with nothing changed costs a comparison per group. Code that must read laid-out
// positions in the very frame it changed the children (instantiating slots and reading their
// world positions) calls ForceRebuildLayoutImmediate on the group's rect first. A group lays
// out the groups on its children right after placing them, so nested groups settle in one pass.
// Main thread only.
#include <cstdint>
#include <vector>

#include "platform/math/Rect.h"
#include "platform/math/Vector.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/object/RectTransform.h"
#include "platform/ui/RectOffset.h"

namespace Engine::UI {

// Where the children sit in the space left over: rows upper, middle, lower; columns left,
// centre, right.
enum class TextAnchor : std::uint8_t {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class LayoutGroup : public Behaviour {
 public:
  // Lays out at once every enabled layout group on this rect's object and below it, parents
  // before their children, whether or not anything changed.
  static void ForceRebuildLayoutImmediate(RectTransform* rect);

  const RectOffset& padding() const { return padding_; }
  void set_padding(const RectOffset& value);
  TextAnchor childAlignment() const { return childAlignment_; }
  void set_childAlignment(TextAnchor value);

  // Asks for a layout at the next check, for a change the group cannot see.
  void SetDirty() { dirty_ = true; }
  // Lays out now if something changed since the last layout; true if it did.
  bool LayoutIfChanged();
  // Times this group laid its children out.
  int layoutCount() const { return layoutCount_; }

  template <class D>
  static void Describe(D& d) {
    d.Field("padding", &LayoutGroup::padding_);
    d.Field("childAlignment", &LayoutGroup::childAlignment_);
  }

 protected:
  void OnEnable() override { dirty_ = true; }
  void LateUpdate() override { LayoutIfChanged(); }
  // Among the after-update hooks, before the game's own, which may read the positions.
  int ExecutionOrder() const override { return -1000; }

  // Places the children in a rect of the given size (this group's, padding not taken off).
  virtual void Arrange(const std::vector<RectTransform*>& children, Vector2 size) = 0;

  // The alignment as fractions of the space left over: x 0 left, 0.5 centre, 1 right; y 0
  // upper, 0.5 middle, 1 lower.
  Vector2 AlignmentFractions() const;
  // A setting read from content that is not one of its enum's values: reported once per
  // group (the first bad setting) and read as the fallback.
  template <typename E>
  E Checked(E value, E last, E fallback, const char* setting) const {
    if (static_cast<int>(value) <= static_cast<int>(last)) return value;
    ReportBadSetting(setting, static_cast<int>(value));
    return fallback;
  }
  void ReportBadSetting(const char* setting, int value) const;
  // Puts a child's top-left corner at `offset` from this rect's top-left corner (x right,
  // y down) and gives it `size`.
  static void Place(RectTransform* child, Vector2 offset, Vector2 size);
  // A setting changed: lay out at the next check.
  template <typename T>
  void Change(T& field, const T& value) {
    if (field == value) return;
    field = value;
    dirty_ = true;
  }

 private:
  void Rebuild();
  RectTransform* OwnRect() const;

  RectOffset padding_;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
  bool dirty_ = true;
  mutable bool reportedSetting_ = false;
  int layoutCount_ = 0;
  Ref<RectTransform> seenRect_;
  std::uint32_t seenVersion_ = 0;
  Vector2 seenSize_;
  std::vector<RectTransform*> children_;  // scratch, kept to avoid an allocation per layout
};

}  // namespace Engine::UI
