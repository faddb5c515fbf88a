/*
 * Fills a merge board on a timer and guides the player while an item is held. A routine waits out
 * a start delay, then tries to draw one item into a random empty slot per interval, within the
 * current level's limit. Selecting a slot shows the indicator and remembers that slot; until it is
 * deselected, finished spawns and cleared slots recompute which others match it. A running flag
 * and a generation number tell a routine when it has been superseded.
 */
#include "merge/game/ActionMergeBoard.h"

#include <string>

#include "flow/GameManager.h"
#include "flow/LevelDataAsset.h"
#include "merge/MergableItemAsset.h"
#include "merge/game/UIBActionMergableItemButton.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"

namespace Game::Scripts {

namespace {

// The level being played, as the game's level asset; null (with a warning) when the game
// manager, its level data or the current level is missing or of another kind.
GameLevelData* CurrentGameLevelData(const std::string& who) {
  GameManager* gm = GameManager::Instance.get();
  LevelDataManager* data = gm ? gm->LevelDataManagerReference() : nullptr;
  auto* level = data ? dynamic_cast<GameLevelData*>(data->CurrentLevelData.get()) : nullptr;
  if (!level) Engine::Log::Warning(who + " : there is no current GameLevelData; the board keeps its own item list and no level limit");
  return level;
}

}  // namespace

void ActionMergeBoard::Awake() {
  GameFramework::Merge::MergeBoard::Awake();
  if (auto* indicator = _indicatorImage.get()) indicator->gameObject()->SetActive(false);
}

void ActionMergeBoard::StartAutoFilling() {
  if (_isAutoFillMergeBoardRunning) return;
  _isAutoFillMergeBoardRunning = true;
  // A routine from before a stop may still be parked in its start delay: the new generation
  // and the stop of its handle make sure it never spawns again.
  StopRoutine(_autoFillRoutine);
  _autoFillRoutine = StartRoutine(AutoFillMergeBoard(++_autoFillGeneration));
}

void ActionMergeBoard::StopAutoFilling() {
  _isAutoFillMergeBoardRunning = false;
  StopRoutine(_autoFillRoutine);
  _autoFillRoutine = {};
}

// Both tests are needed: start, stop and start again gives generation 2 with the flag on, so a
// routine left from generation 1 passes the flag but fails on the number.
bool ActionMergeBoard::IsAutoFillCurrent(std::uint64_t generation) const {
  return _isAutoFillMergeBoardRunning && generation == _autoFillGeneration;
}

Engine::Routine ActionMergeBoard::AutoFillMergeBoard(std::uint64_t generation) {
  Engine::Ref<GameLevelData> levelData(CurrentGameLevelData(name()));
  std::int64_t lastSpawnFrame = -1;
  while (true) {
    if (!IsAutoFillCurrent(generation)) co_return;
    co_await Engine::Seconds{_delayOnAutoFillStart};
    // Zero makes the first item due on the first pass after the start delay. The negative test
    // below sees only a negative interval, because a countdown that runs out is reassigned before
    // the loop returns there.
    float remaining = 0;
    while (true) {
      if (!IsAutoFillCurrent(generation)) co_return;
      // A negative interval: wait the start delay again before each item.
      if (remaining < 0) break;
      const float delta = Engine::Time::deltaTime();
      remaining -= delta;
      if (remaining > 0) {
        co_await Engine::NextFrame{};
        continue;
      }
      // An interval no longer than a frame would spawn again within this frame, without end
      // once the board is full: one item per frame at most.
      if (Engine::Time::frameCount() == lastSpawnFrame) {
        co_await Engine::NextFrame{};
        if (!IsAutoFillCurrent(generation)) co_return;
      }
      // Recorded even when the spawn finds no empty slot; otherwise a full board with interval 0
      // would loop without ever yielding.
      lastSpawnFrame = Engine::Time::frameCount();
      // Without a level asset (or once it is gone) the draw has no level limit.
      SpawnOnEmptySlot(levelData.get());
      // Assigned rather than added, so time past the due moment is dropped: a long frame brings
      // one item, not a burst.
      remaining = _intervalOnSpawningMergableAsset;
    }
  }
}

// A full board or a refused draw ends the attempt; the next one comes with the next interval.
void ActionMergeBoard::SpawnOnEmptySlot(const GameLevelData* levelData) {
  const int index = GetEmptySlotInMergeBoard();
  if (index == -1) return;
  const int maxLevel = levelData ? levelData->MaxItemLevel() : -1;
  if (!AssignMergableItemAssetOnBoard(index, maxLevel)) return;
  auto* slot = dynamic_cast<UIBActionMergableItemButton*>(ListOfMergableItemButton()[index].get());
  if (!slot) return;
  Engine::Ref<ActionMergeBoard> self(this);
  // A slot filled during a hold was empty when the focus looks were set, so they are recomputed
  // once it has appeared. The board may be gone by then, hence the tested reference.
  slot->TweenToAppear(_intervalOnSpawningMergableAsset, [self] {
    if (self && self->_selectedMergableItem) self->UpdateForInteractable(self->_selectedMergableItem.get());
  });
}

void ActionMergeBoard::UpdateForInteractable(MergableItem* mergableItem) {
  if (!mergableItem) return;
  MergableItemAsset* held = mergableItem->MergableItemAssetReference.get();
  for (const Engine::Ref<MergableItem>& item : ListOfMergableItemButton()) {
    auto* slot = dynamic_cast<UIBActionMergableItemButton*>(item.get());
    // The held slot and non-interactable ones keep their present look. The empty test must come
    // before the asset is dereferenced below.
    if (!slot || slot->IsEmpty() || slot == mergableItem || !slot->IsInteractable()) continue;
    const bool same = slot->MergableItemAssetReference->IsSameItem(held);
    slot->FocusStatus(same ? UIBActionMergableItemButton::FocusState::Focus
                           : UIBActionMergableItemButton::FocusState::Unfocused);
  }
}

// The level is looked up at each creation, so a recreated board draws from the list of the level
// then current. With no level, the list in use stays.
void ActionMergeBoard::OnMergeBoardCreated(int /*sizeOfMergeBoard*/) {
  if (GameLevelData* level = CurrentGameLevelData(name()))
    ReplaceMergableItemAssetList(level->ListOfMergableItemAsset());
}

void ActionMergeBoard::OnMergeBoardCleared() {}
void ActionMergeBoard::OnMergableItemCreatedCallback(int, MergableItem*) {}
void ActionMergeBoard::OnMergableItemAssignedCallback(int, MergableItem*) {}

void ActionMergeBoard::OnMergableItemClearedCallback(int mergableItemIndex, MergableItem* /*mergableItem*/) {
  Engine::Log::Info("(Cleared) mergableItemIndex = " + std::to_string(mergableItemIndex));
  if (_selectedMergableItem) UpdateForInteractable(_selectedMergableItem.get());
}

void ActionMergeBoard::OnMergableItemSelectedCallback(int /*mergableItemIndex*/, MergableItem* mergableItem) {
  // The beat loops endlessly, so an earlier one must be killed or two tweens would drive the same
  // scale.
  _heartBeatIndicatorTween.Kill();
  MergableItemAsset* asset = mergableItem ? mergableItem->MergableItemAssetReference.get() : nullptr;
  if (auto* icon = _indicatorIconImage.get(); icon && asset) icon->set_sprite(asset->Icon());
  if (auto* indicator = _indicatorImage.get()) {
    if (asset) indicator->set_color(asset->Colour());
    indicator->gameObject()->SetActive(true);
    Engine::Ref<Engine::Transform> beating(indicator->transform());
    // One loop takes the scale from 1 to 1.125 and the next brings it back, so the default 0.5
    // seconds gives one full beat per second.
    _heartBeatIndicatorTween = Engine::Tweens::To(1.0f, 1.125f, durationForHeartbeatOnIndicator, [beating](float v) {
                                 if (beating) beating->set_localScale({v, v, v});
                               })
                                   .SetLoops(-1, Engine::LoopType::Yoyo)
                                   .SetTarget(indicator->gameObject());
  }
  _selectedMergableItem = mergableItem;
  UpdateForInteractable(mergableItem);
}

void ActionMergeBoard::OnMovingSelectedMergableItemCallback(Engine::Vector3, MergableItem*) {}

void ActionMergeBoard::OnMergableItemDeselectedCallback(int /*mergableItemIndex*/, MergableItem* /*mergableItem*/) {
  _heartBeatIndicatorTween.Kill();
  if (auto* indicator = _indicatorImage.get()) indicator->gameObject()->SetActive(false);
  // Unlike the focusing pass, this includes the held slot and non-interactable ones, so a slot
  // that lost interactability during the hold is reset too.
  for (const Engine::Ref<MergableItem>& item : ListOfMergableItemButton()) {
    auto* slot = dynamic_cast<UIBActionMergableItemButton*>(item.get());
    if (slot && !slot->IsEmpty()) slot->FocusStatus(UIBActionMergableItemButton::FocusState::Reset);
  }
  _selectedMergableItem = nullptr;
}

void ActionMergeBoard::OnMergeSucceedCallback(MergableItem*, MergableItem*, MergableItemAsset*) {}
void ActionMergeBoard::OnMergeFailedCallback(MergableItem*, MergableItem*) {}

}  // namespace Game::Scripts
