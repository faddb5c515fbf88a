/*
 * Decides whether two items merge and reports merge links that leave their category.
 */
#include "merge/MergableItemAsset.h"

#include "platform/log/Log.h"

namespace GameFramework::Merge {

bool MergableItemAsset::IsSameItem(const MergableItemAsset* mergableItemAsset) const {
  const MergableItemCategoryAsset* category = Category();
  if (!mergableItemAsset || !category) return false;
  return category->IsSameCategory(mergableItemAsset->Category()) && mergableItemAsset == this;
}

MergableItemAsset* MergableItemAsset::TryMerge(const MergableItemAsset* mergableItemAsset) const {
  // Merging an item with null, or with a different asset of equal level, gives null.
  return IsSameItem(mergableItemAsset) ? MergedItem() : nullptr;
}

void MergableItemAsset::OnValidate() const {
  const MergableItemAsset* merged = MergedItem();
  if (!merged) return;
  const MergableItemCategoryAsset* category = Category();
  // Two unset categories count as equal here, whereas IsSameItem refuses an item without one.
  const bool sameCategory = category ? category->IsSameCategory(merged->Category()) : merged->Category() == nullptr;
  if (sameCategory) return;
  Engine::Log::Info("'" + merged->Name() + "' is not the same category as this item '" + Name() + "'");
}

}  // namespace GameFramework::Merge
