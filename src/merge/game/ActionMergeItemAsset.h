#pragma once
// One combat move at one level: the game's merge-board item. Loaded once and shared,
// read-only, for the whole run; the combat maps it to the combo the stickman performs when
// it is cast from the board.
#include "merge/MergableItemAsset.h"

namespace Game::Scripts {

class ActionMergeItemAsset : public GameFramework::Merge::MergableItemAsset {
 public:
  // While the stickman performs this move the board is hidden, and shown again afterwards.
  bool IsHideMergeboardOnCasting() const { return _isHideMergeboardOnCasting; }

  bool _isHideMergeboardOnCasting = false;

  template <class D>
  static void Describe(D& d) {
    GameFramework::Merge::MergableItemAsset::Describe(d);
    d.Field("_isHideMergeboardOnCasting", &ActionMergeItemAsset::_isHideMergeboardOnCasting);
  }
};

}  // namespace Game::Scripts
