#pragma once
// One mergeable item at one level, and the item two of it merge into (none ends the chain).
// Shared, read-only content: slots, boards and levels hold references to it, and two
// references name the same item only when they name the very same asset. Abstract: the game
// derives its concrete items.
#include <string>
#include <vector>

#include "merge/MergableItemCategoryAsset.h"
#include "platform/content/DataAsset.h"
#include "platform/math/Vector.h"
#include "platform/object/Object.h"

namespace GameFramework::Merge {

class MergableItemAsset;

// A list of item assets as content holds it (a board's available items, a level's items).
using MergableItemAssetList = std::vector<Engine::Ref<MergableItemAsset>>;

class MergableItemAsset : public Engine::DataAsset {
 public:
  MergableItemCategoryAsset* Category() const { return _category.get(); }
  float PickProbability() const { return _pickProbability; }
  int ItemLevel() const { return _itemLevel; }
  const std::string& Name() const { return _name; }
  Engine::Color Colour() const { return _color; }
  const std::string& Icon() const { return _icon; }
  MergableItemAsset* MergedItem() const { return _mergedItem.get(); }

  // Same category and the very same asset. False when either category is unset or no asset
  // is given.
  bool IsSameItem(const MergableItemAsset* mergableItemAsset) const;
  // MergedItem when IsSameItem, otherwise none.
  MergableItemAsset* TryMerge(const MergableItemAsset* mergableItemAsset) const;

  // The authoring check: a merged item of another category is reported as an information
  // line; nothing is changed. Runs when the asset has been loaded.
  void OnValidate() const;
  void OnAssetLoaded() override { OnValidate(); }

  Engine::Ref<MergableItemCategoryAsset> _category;
  float _pickProbability = 1;  // 0 to 1: the chance that a draw landing on this item keeps it
  int _itemLevel = 1;
  std::string _name;
  Engine::Color _color;
  std::string _icon;  // sprite name
  Engine::Ref<MergableItemAsset> _mergedItem;

  template <class D>
  static void Describe(D& d) {
    d.Field("_category", &MergableItemAsset::_category);
    d.Field("_pickProbability", &MergableItemAsset::_pickProbability);
    d.Field("_itemLevel", &MergableItemAsset::_itemLevel);
    d.Field("_name", &MergableItemAsset::_name);
    d.Field("_color", &MergableItemAsset::_color);
    d.Field("_icon", &MergableItemAsset::_icon);
    d.Field("_mergedItem", &MergableItemAsset::_mergedItem);
  }

 protected:
  MergableItemAsset() = default;
};

}  // namespace GameFramework::Merge
