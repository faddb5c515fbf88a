#pragma once
// Arranges its children in one row, left to right in sibling order, spacing apart, inside
// the rect less the padding. Each child keeps its own width, or with childControlWidth all
// share the padded width equally (less the spacing); each keeps its own height, or with
// childControlHeight takes the padded height. The row sits in the padded rect by
// childAlignment: horizontally as a whole, vertically child by child.
#include "platform/ui/LayoutGroup.h"

namespace Engine::UI {

class HorizontalLayoutGroup : public LayoutGroup {
 public:
  float spacing() const { return spacing_; }
  void set_spacing(float value) { Change(spacing_, value); }
  bool childControlWidth() const { return childControlWidth_; }
  void set_childControlWidth(bool value) { Change(childControlWidth_, value); }
  bool childControlHeight() const { return childControlHeight_; }
  void set_childControlHeight(bool value) { Change(childControlHeight_, value); }

  template <class D>
  static void Describe(D& d) {
    LayoutGroup::Describe(d);
    d.Field("spacing", &HorizontalLayoutGroup::spacing_);
    d.Field("childControlWidth", &HorizontalLayoutGroup::childControlWidth_);
    d.Field("childControlHeight", &HorizontalLayoutGroup::childControlHeight_);
  }

 protected:
  void Arrange(const std::vector<RectTransform*>& children, Vector2 size) override;

 private:
  float spacing_ = 0;
  bool childControlWidth_ = false;
  bool childControlHeight_ = false;
};

}  // namespace Engine::UI
