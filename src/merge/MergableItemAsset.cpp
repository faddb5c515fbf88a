#include "merge/MergableItemAsset.h"

namespace GameFramework::Merge {

bool MergableItemAsset::IsSameItem(const MergableItemAsset*) const { return false; }

MergableItemAsset* MergableItemAsset::TryMerge(const MergableItemAsset*) const { return nullptr; }

void MergableItemAsset::OnValidate() const {}

}  // namespace GameFramework::Merge
