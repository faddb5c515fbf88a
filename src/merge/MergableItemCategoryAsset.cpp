/*
 * Answers category equality by address, so null never matches.
 */
#include "merge/MergableItemCategoryAsset.h"

namespace GameFramework::Merge {

bool MergableItemCategoryAsset::IsSameCategory(const MergableItemCategoryAsset* mergableItemCategory) const {
  return mergableItemCategory == this;
}

}  // namespace GameFramework::Merge
