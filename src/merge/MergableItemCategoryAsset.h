#pragma once
// A category of mergeable items: only tells merge chains apart. Shared, read-only content;
// categories are compared by identity, never by their fields. Abstract: the game derives
// its own concrete category.
#include <string>

#include "platform/content/DataAsset.h"
#include "platform/math/Vector.h"

namespace GameFramework::Merge {

class MergableItemCategoryAsset : public Engine::DataAsset {
 public:
  const std::string& Name() const { return _name; }
  Engine::Color Colour() const { return _color; }
  const std::string& Icon() const { return _icon; }

  // True only for this very asset.
  bool IsSameCategory(const MergableItemCategoryAsset* mergableItemCategory) const;

  std::string _name;
  Engine::Color _color;
  std::string _icon;  // sprite name

  template <class D>
  static void Describe(D& d) {
    d.Field("_name", &MergableItemCategoryAsset::_name);
    d.Field("_color", &MergableItemCategoryAsset::_color);
    d.Field("_icon", &MergableItemCategoryAsset::_icon);
  }

 protected:
  MergableItemCategoryAsset() = default;
};

}  // namespace GameFramework::Merge
