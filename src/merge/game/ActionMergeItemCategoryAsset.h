#pragma once
// A chain of combat moves (strikes, kicks, ...): only tells the chains apart. Shared,
// read-only data for the whole run.
#include "merge/MergableItemCategoryAsset.h"

namespace Game::Scripts {

class ActionMergeItemCategoryAsset : public GameFramework::Merge::MergableItemCategoryAsset {
 public:
  template <class D>
  static void Describe(D& d) {
    GameFramework::Merge::MergableItemCategoryAsset::Describe(d);
  }
};

}  // namespace Game::Scripts
