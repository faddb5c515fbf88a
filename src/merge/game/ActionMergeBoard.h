#pragma once
// The game's merge board: its slots are UIBActionMergableItemButtons and its items combat
// moves. On top of the framework board it fills itself (one freshly drawn item into a
// random empty slot per interval while the auto-fill is on), shows a beating indicator with
// the held item, and focuses the other usable slots while one is held: same items pulse,
// others are greyed and shrunk. Lives in the level's scene, under the merge-board canvas
// (UICMergeBoardMenu), which is where other code finds it. Main thread only.
#include <cstdint>

#include "merge/MergeBoard.h"
#include "platform/routine/Routine.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RoundedShape.h"

namespace Game::Scripts {

class GameLevelData;

class ActionMergeBoard : public GameFramework::Merge::MergeBoard {
 public:
  using MergableItem = GameFramework::Merge::MergableItem;
  using MergableItemAsset = GameFramework::Merge::MergableItemAsset;

  bool IsAutoFillMergeBoardRunning() const { return _isAutoFillMergeBoardRunning; }
  float IntervalOnSpawningMergableAsset() const { return _intervalOnSpawningMergableAsset; }

  // Switches the auto-fill on and starts its routine, unless it is already on.
  void StartAutoFilling();
  // Switches it off; the routine ends at once. A start that follows never leaves two
  // routines filling the board.
  void StopAutoFilling();
  // Sets the focus look of every other usable slot relative to the item in mergableItem.
  void UpdateForInteractable(MergableItem* mergableItem);

  float _delayOnAutoFillStart = 1;
  float _intervalOnSpawningMergableAsset = 1;
  float durationForHeartbeatOnIndicator = 0.5f;
  Engine::Ref<Engine::UI::RoundedShape> _indicatorImage;
  Engine::Ref<Engine::UI::Image> _indicatorIconImage;

  template <class D>
  static void Describe(D& d) {
    GameFramework::Merge::MergeBoard::Describe(d);
    d.Field("_delayOnAutoFillStart", &ActionMergeBoard::_delayOnAutoFillStart);
    d.Field("_intervalOnSpawningMergableAsset", &ActionMergeBoard::_intervalOnSpawningMergableAsset);
    d.Field("durationForHeartbeatOnIndicator", &ActionMergeBoard::durationForHeartbeatOnIndicator);
    d.Field("_indicatorImage", &ActionMergeBoard::_indicatorImage);
    d.Field("_indicatorIconImage", &ActionMergeBoard::_indicatorIconImage);
    d.Method("StartAutoFilling", &ActionMergeBoard::StartAutoFilling);
    d.Method("StopAutoFilling", &ActionMergeBoard::StopAutoFilling);
  }

 protected:
  void Awake() override;

  void OnMergeBoardCreated(int sizeOfMergeBoard) override;
  void OnMergeBoardCleared() override;
  void OnMergableItemCreatedCallback(int mergableItemIndex, MergableItem* mergableItem) override;
  void OnMergableItemAssignedCallback(int mergableItemIndex, MergableItem* mergableItem) override;
  void OnMergableItemClearedCallback(int mergableItemIndex, MergableItem* mergableItem) override;
  void OnMergableItemSelectedCallback(int mergableItemIndex, MergableItem* mergableItem) override;
  void OnMovingSelectedMergableItemCallback(Engine::Vector3 position, MergableItem* mergableItem) override;
  void OnMergableItemDeselectedCallback(int mergableItemIndex, MergableItem* mergableItem) override;
  void OnMergeSucceedCallback(MergableItem* source, MergableItem* destination,
                              MergableItemAsset* mergableItemAsset) override;
  void OnMergeFailedCallback(MergableItem* source, MergableItem* destination) override;

 private:
  Engine::Routine AutoFillMergeBoard(std::uint64_t generation);
  // The routine of this generation is the current one, and the auto-fill is still on.
  bool IsAutoFillCurrent(std::uint64_t generation) const;
  void SpawnOnEmptySlot(const GameLevelData* levelData);

  bool _isAutoFillMergeBoardRunning = false;
  Engine::Ref<MergableItem> _selectedMergableItem;
  Engine::Tween _heartBeatIndicatorTween;
  // Each start bumps the generation; a routine that sees a newer one ends.
  std::uint64_t _autoFillGeneration = 0;
  Engine::RoutineHandle _autoFillRoutine;
};

}  // namespace Game::Scripts
