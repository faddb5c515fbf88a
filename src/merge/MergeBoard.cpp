/*
 * Builds a board of slots, draws items into them and merges pairs. Slot callbacks enter through
 * the three button methods, which update the preview and the selected index and then raise the
 * board's events; the board's own hooks listen to those same events while it is enabled. Showing
 * grows the board and then creates the slots; hiding shrinks it and can then clear them. The slot
 * list, the selected index (-1 for none) and the list of available items are the state these paths
 * share.
 */
#include "merge/MergeBoard.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/object/GameObject.h"
#include "platform/random/Random.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/window/Screen.h"

namespace GameFramework::Merge {

Engine::Ref<MergeBoard>& MergeBoard::InstanceReference() {
  static Engine::Ref<MergeBoard> instance;
  return instance;
}

MergeBoard* MergeBoard::Instance() { return InstanceReference().get(); }

// The board enabled last becomes the instance. Disabling leaves it registered; OnDestroy takes it
// out, and only if no other board has replaced it.
void MergeBoard::OnEnable() {
  InstanceReference() = this;
  Subscribe();
}

void MergeBoard::OnDisable() { Unsubscribe(); }

void MergeBoard::OnDestroy() {
  // A later run must not find this run's board.
  if (InstanceReference().get() == this) InstanceReference().reset();
}

void MergeBoard::Subscribe() {
  // A second subscription would run each hook twice and overwrite the first tokens, leaving those
  // listeners impossible to remove.
  if (_subscribed) return;
  _subscribed = true;
  CallbackTokens& t = _callbackTokens;
  t.created = OnMergeBoardCreatedEvent.Add([this](int size) { OnMergeBoardCreated(size); });
  t.cleared = OnMergeBoardClearedEvent.Add([this] { OnMergeBoardCleared(); });
  t.itemCreated = OnMergableItemCreatedEvent.Add(
      [this](int index, MergableItem* item) { OnMergableItemCreatedCallback(index, item); });
  t.itemAssigned = OnMergableItemAssignedEvent.Add(
      [this](int index, MergableItem* item) { OnMergableItemAssignedCallback(index, item); });
  t.itemCleared = OnMergableItemClearedEvent.Add(
      [this](int index, MergableItem* item) { OnMergableItemClearedCallback(index, item); });
  t.itemSelected = OnMergableItemSelectedEvent.Add(
      [this](int index, MergableItem* item) { OnMergableItemSelectedCallback(index, item); });
  t.itemMoving = OnMovingSelectedMergableItemEvent.Add(
      [this](Engine::Vector3 position, MergableItem* item) { OnMovingSelectedMergableItemCallback(position, item); });
  t.itemDeselected = OnMergableItemDeselectedEvent.Add(
      [this](int index, MergableItem* item) { OnMergableItemDeselectedCallback(index, item); });
  t.mergeSucceed = OnMergeSucceedEvent.Add(
      [this](MergableItem* source, MergableItem* destination, MergableItemAsset* merged) {
        OnMergeSucceedCallback(source, destination, merged);
      });
  t.mergeFailed = OnMergeFailedEvent.Add(
      [this](MergableItem* source, MergableItem* destination) { OnMergeFailedCallback(source, destination); });
}

void MergeBoard::Unsubscribe() {
  if (!_subscribed) return;
  _subscribed = false;
  const CallbackTokens& t = _callbackTokens;
  OnMergeBoardCreatedEvent.Remove(t.created);
  OnMergeBoardClearedEvent.Remove(t.cleared);
  OnMergableItemCreatedEvent.Remove(t.itemCreated);
  OnMergableItemAssignedEvent.Remove(t.itemAssigned);
  OnMergableItemClearedEvent.Remove(t.itemCleared);
  OnMergableItemSelectedEvent.Remove(t.itemSelected);
  OnMovingSelectedMergableItemEvent.Remove(t.itemMoving);
  OnMergableItemDeselectedEvent.Remove(t.itemDeselected);
  OnMergeSucceedEvent.Remove(t.mergeSucceed);
  OnMergeFailedEvent.Remove(t.mergeFailed);
}

void MergeBoard::Start() { ReadScreenSize(); }

void MergeBoard::Update() {
  // Read every frame rather than once: a resized window (or a rescaled canvas) must not
  // leave the preview off the finger.
  ReadScreenSize();
  // Both conditions are needed: the index tells that a slot of this board was pressed, the button
  // that the pointer is still down.
  if (_selectedMergableItemButton == -1 || !Engine::Input::GetMouseButton(0)) return;
  MergableItemPreview* preview = _mergableItemPreview.get();
  if (!preview) return;
  const Engine::Vector3 pixels = Engine::Input::mousePosition();
  Engine::Vector2 pointer{pixels.x, pixels.y};
  if (const Engine::Canvas* canvas = PreviewCanvas()) pointer = canvas->ScreenToCanvasPoint(pointer);
  const float w = _screenSize.x;
  const float h = _screenSize.y;
  // Turns a position measured from the corner into an offset from the centre, held inside the
  // screen. With w = 1000, a pointer at 250 gives -500 + 1000 × 0.25 = -250, and one at 1200 is
  // held at 500. A zero size gives 0 instead of a division by zero.
  const float x = w > 0 ? w * -0.5f + w * Engine::Mathf::Clamp01(pointer.x / w) : 0.0f;
  const float y = h > 0 ? h * -0.5f + h * Engine::Mathf::Clamp01(pointer.y / h) : 0.0f;
  preview->MoveAtScreen({x, y});
}

Engine::Canvas* MergeBoard::PreviewCanvas() const {
  const MergableItemPreview* preview = _mergableItemPreview.get();
  if (!preview) return nullptr;
  Engine::Canvas* root = nullptr;
  // Walks up to the top of the hierarchy and keeps overwriting the result, so the outermost
  // enabled canvas wins over nested ones.
  for (Engine::Transform* t = preview->transform(); t; t = t->parent())
    if (auto* canvas = t->gameObject()->GetComponent<Engine::Canvas>(); canvas && canvas->isActiveAndEnabled())
      root = canvas;
  return root;
}

void MergeBoard::ReadScreenSize() {
  Engine::Vector2 size{static_cast<float>(Engine::Screen::width()), static_cast<float>(Engine::Screen::height())};
  // Uses the same canvas conversion as the pointer in Update, so that dividing one by the other
  // gives a true fraction of the screen.
  if (const Engine::Canvas* canvas = PreviewCanvas()) size = canvas->ScreenToCanvasPoint(size);
  _screenSize = size;
}

// Builds the slots once; on a board that already exists only the ready callback runs.
void MergeBoard::CreateMergeBoard(OnMergeBoardReadyCallback OnMergeBoardReady) {
  if (!_isMergeBoardCreated) {
    _listOfMergableItemButton = {};
    // The slots keep these callbacks for as long as they live, so each one checks the reference
    // and does nothing once the board is gone.
    Engine::Ref<MergeBoard> self(this);
    for (int index = 0; index < _sizeOfMergeBoard; ++index) {
      Engine::GameObject* copy = _templateForMergableItem
                                     ? Engine::Instantiate(_templateForMergableItem.get(), _parentOfMergableItems.get())
                                     : nullptr;
      MergableItem* slot = copy ? copy->GetComponent<MergableItem>() : nullptr;
      // The first failure ends the loop, since every further copy would come from the same
      // template. Slots made before it stay in use.
      if (!slot) {
        Engine::Log::Error("MergeBoard : the slot template '" +
                           std::string(_templateForMergableItem ? _templateForMergableItem->name() : "") +
                           "' makes no MergableItem; the board has " + std::to_string(index) + " slots");
        if (copy) Engine::GameObject::Destroy(copy);
        break;
      }
      // Listed before Initialize and the created event, so a listener can already find the slot by
      // its index.
      _listOfMergableItemButton.push_back(slot);
      slot->Initialize(
          index,
          [self](int i, MergableItem* item) {
            if (MergeBoard* board = self.get()) board->OnMergableItemButtonSelected(i, item);
          },
          [self](Engine::Vector3 position, MergableItem* item) {
            if (MergeBoard* board = self.get()) board->OnMoveSelectedItem(position, item);
          },
          [self](int i, MergableItem* item) {
            if (MergeBoard* board = self.get()) board->OnMergableItemButtonDeselected(i, item);
          });
      OnMergableItemCreatedEvent(index, slot);
    }
    // Set before the event, so a listener that calls CreateMergeBoard again does not build a
    // second set of slots.
    _isMergeBoardCreated = true;
    OnMergeBoardCreatedEvent(_sizeOfMergeBoard);
  }
  if (OnMergeBoardReady) OnMergeBoardReady();
}

void MergeBoard::ClearMergeBoard(OnMergeBoardClearedCallback OnMergeBoardCleared) {
  if (_isMergeBoardCreated) {
    // The loop runs over a copy, so a change to the board's list during a slot's Clear cannot
    // break it. The slots vanish after their own disappear wait, but the board forgets them at
    // once.
    const std::vector<Engine::Ref<MergableItem>> slots = _listOfMergableItemButton;
    for (const Engine::Ref<MergableItem>& slot : slots)
      if (slot) slot->Clear();
    _listOfMergableItemButton.clear();
    OnMergeBoardClearedEvent();
    _isMergeBoardCreated = false;
  }
  // Runs as well when there was no board to clear, so a caller can always continue from here.
  if (OnMergeBoardCleared) OnMergeBoardCleared();
}

void MergeBoard::ShowMergeBoard(OnMergeBoardReadyCallback OnMergeBoardReady) {
  // A second call while the board is still growing builds the slots right away; the end of the
  // growth then finds them made and only reports ready.
  if (_isMergeBoardVisible) {
    CreateMergeBoard(std::move(OnMergeBoardReady));
    return;
  }
  _isMergeBoardVisible = true;
  if (_tweenForAppearing.IsPlaying()) _tweenForAppearing.Kill();
  if (_tweenForDisappearing.IsPlaying()) _tweenForDisappearing.Kill();
  _tweenForAppearing = Engine::Tweens::To(0.0f, 1.0f, _durationForAppearAnimation,
                                          [this, ready = std::move(OnMergeBoardReady)](float v) {
                                            transform()->set_localScale({v, v, v});
                                            // Creation waits for the exact end value, so the slots
                                            // start their pop-in on a board at full scale.
                                            if (v == 1.0f) CreateMergeBoard(ready);
                                          })
                           .SetTarget(this);
}

// With clearOnHide false the slots stay for the next show and the cleared callback is not called.
// A board already hidden, or still shrinking, is cleared at once without waiting for an animation.
void MergeBoard::HideMergeBoard(bool clearOnHide, OnMergeBoardClearedCallback OnMergeBoardCleared) {
  if (_isMergeBoardVisible) {
    _isMergeBoardVisible = false;
    if (_tweenForAppearing.IsPlaying()) _tweenForAppearing.Kill();
    if (_tweenForDisappearing.IsPlaying()) _tweenForDisappearing.Kill();
    _tweenForDisappearing = Engine::Tweens::To(0.0f, 1.0f, _durationForDisappearAnimation,
                                               [this, clearOnHide, cleared = std::move(OnMergeBoardCleared)](float v) {
                                                 const float s = 1.0f - v;
                                                 transform()->set_localScale({s, s, s});
                                                 if (v == 1.0f && clearOnHide) ClearMergeBoard(cleared);
                                               })
                                .SetTarget(this);
  } else if (clearOnHide) {
    ClearMergeBoard(std::move(OnMergeBoardCleared));
  }
}

// Takes effect at the next creation; existing slots are neither added nor removed. A smaller value
// does narrow GetEmptySlotInMergeBoard at once: with 16 slots and a size of 9, only slots 0 to 8
// are offered.
void MergeBoard::ChangeSizeOfMergeBoard(int value) { _sizeOfMergeBoard = value; }

// Refuses null and duplicates; an item listed twice would be drawn twice as often. The change goes
// to the list in use, so after ReplaceMergableItemAssetList it alters the caller's list.
bool MergeBoard::AddMergableItemAsset(MergableItemAsset* mergableItemAsset) {
  if (!mergableItemAsset) return false;
  MergableItemAssetList& list = AvailableList();
  if (std::find(list.begin(), list.end(), mergableItemAsset) != list.end()) return false;
  list.push_back(mergableItemAsset);
  return true;
}

bool MergeBoard::RemoveMergableItemAsset(MergableItemAsset* mergableItemAsset) {
  MergableItemAssetList& list = AvailableList();
  auto it = std::find(list.begin(), list.end(), mergableItemAsset);
  if (!mergableItemAsset || it == list.end()) return false;
  list.erase(it);
  return true;
}

// Keeps a pointer to the caller's list, not a copy: the list must outlive its use here, and
// changes made on either side show on both. Passing the board's own list switches back to it.
void MergeBoard::ReplaceMergableItemAssetList(MergableItemAssetList& mergableItemAssets) {
  _sharedList = &mergableItemAssets == &_listOfMergableItemAssetAvailableOnBoard ? nullptr : &mergableItemAssets;
}

const MergableItemAssetList& MergeBoard::AvailableList() const {
  return _sharedList ? *_sharedList : _listOfMergableItemAssetAvailableOnBoard;
}

MergableItemAssetList& MergeBoard::AvailableList() {
  return _sharedList ? *_sharedList : _listOfMergableItemAssetAvailableOnBoard;
}

// Gives a random empty slot, each equally likely, or -1 when there is none. With slots 2, 5 and 7
// empty, a draw of 1 returns 5.
int MergeBoard::GetEmptySlotInMergeBoard() {
  // Up to the size, as the board was built for it; never past the slots that exist (the
  // size may have grown since, or a broken template made fewer).
  const int count = std::min(_sizeOfMergeBoard, static_cast<int>(_listOfMergableItemButton.size()));
  std::vector<int> empty;
  for (int i = 0; i < count; ++i)
    if (const MergableItem* slot = _listOfMergableItemButton[i].get(); slot && slot->IsEmpty()) empty.push_back(i);
  if (empty.empty()) return -1;
  return empty[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(empty.size())))];
}

bool MergeBoard::AssignMergableItemAssetOnBoard(int index, int maxLevel) {
  if (!IsValidMergeBoardIndex(index)) return false;
  MergableItem* slot = _listOfMergableItemButton[static_cast<std::size_t>(index)].get();
  if (!slot) return false;
  const MergableItemAssetList& list = AvailableList();
  auto acceptable = [maxLevel](const MergableItemAsset* asset) {
    // A maxLevel of -1 lifts the level limit. Items of probability 0 are ruled out here because
    // the draw below could otherwise loop on them.
    return asset && asset->PickProbability() > 0 && (maxLevel == -1 || asset->ItemLevel() <= maxLevel);
  };
  // A draw with nothing to accept would never end.
  if (std::none_of(list.begin(), list.end(), [&](const Engine::Ref<MergableItemAsset>& a) { return acceptable(a.get()); })) {
    // Warns once and stays quiet until a draw is possible again, so repeated calls do not flood
    // the log.
    if (!_noAcceptableAssetReported)
      Engine::Log::Warning("MergeBoard : no available item can be drawn (" + std::to_string(list.size()) +
                           " available, maxLevel = " + std::to_string(maxLevel) + ")");
    _noAcceptableAssetReported = true;
    return false;
  }
  _noAcceptableAssetReported = false;
  MergableItemAsset* drawn = nullptr;
  // Picks an entry evenly, then keeps it with its own probability, otherwise starts over. Two
  // acceptable items with probabilities 1 and 0.25 are kept in 0.5 and 0.125 of the rounds, so
  // they come out 4 to 1: the values act as weights, not as final chances.
  while (!drawn) {
    const float r = Engine::Random::value();
    const int i = Engine::Random::Range(0, static_cast<int>(list.size()));
    MergableItemAsset* candidate = list[static_cast<std::size_t>(i)].get();
    if (acceptable(candidate) && r <= candidate->PickProbability()) drawn = candidate;
  }
  // A filled slot refuses the item; saying it was assigned would be a lie to the listeners.
  if (!slot->AssignMergableItemAsset(drawn)) return false;
  OnMergableItemAssignedEvent(index, slot);
  return true;
}

int MergeBoard::IndexOf(const MergableItem* mergableItem) const {
  for (std::size_t i = 0; i < _listOfMergableItemButton.size(); ++i)
    if (_listOfMergableItemButton[i].get() == mergableItem) return static_cast<int>(i);
  return -1;
}

// Merges source into destination: the destination ends with the merged item and the source ends
// empty. A refusal changes no slot and raises the failed event, which can carry null slots.
MergableItemAsset* MergeBoard::TryMerge(MergableItem* source, MergableItem* destination, int maxLevel) {
  MergableItemAsset* sourceItem = source ? source->MergableItemAssetReference.get() : nullptr;
  MergableItemAsset* destinationItem = destination ? destination->MergableItemAssetReference.get() : nullptr;
  // A slot must not merge with itself, as its one item would match itself. The level limit looks
  // at the item before the merge, so maxLevel 3 still lets two level 3 items become their higher
  // successor.
  const bool allowed = sourceItem && destinationItem && source != destination &&
                       destinationItem->IsSameItem(sourceItem) &&
                       (maxLevel == -1 || destinationItem->ItemLevel() <= maxLevel) && destinationItem->MergedItem();
  if (!allowed) {
    OnMergeFailedEvent(source, destination);
    return nullptr;
  }
  MergableItemAsset* merged = destinationItem->MergedItem();
  const bool listed = !_listOfMergableItemButton.empty();

  // The slot has to be emptied first, because AssignMergableItemAsset refuses a filled one.
  destination->ClearMergableItemAsset();
  // A slot that is not on this board gets index -1: it is merged all the same, but no cleared or
  // assigned event is raised for it.
  const int destinationIndex = listed ? IndexOf(destination) : -1;
  if (destinationIndex >= 0) OnMergableItemClearedEvent(destinationIndex, destination);

  destination->AssignMergableItemAsset(merged);
  if (destinationIndex >= 0) OnMergableItemAssignedEvent(destinationIndex, destination);

  source->ClearMergableItemAsset();
  const int sourceIndex = listed ? IndexOf(source) : -1;
  if (sourceIndex >= 0) OnMergableItemClearedEvent(sourceIndex, source);

  // Raised last, after both slots have changed, so listeners see the finished result.
  OnMergeSucceedEvent(source, destination, merged);
  return merged;
}

void MergeBoard::OnMergableItemButtonSelected(int mergableItemButtonIndex, MergableItem* mergableItem) {
  Engine::Log::Info("mergableItemButtonIndex (Selected) = " + std::to_string(mergableItemButtonIndex));
  if (MergableItemPreview* preview = _mergableItemPreview.get(); preview && mergableItem)
    preview->AssignPreviewImage(mergableItem->MergableItemAssetReference.get());
  // Set before the event, so listeners run with the selection in place; from now on Update moves
  // the preview.
  _selectedMergableItemButton = mergableItemButtonIndex;
  OnMergableItemSelectedEvent(mergableItemButtonIndex, mergableItem);
}

void MergeBoard::OnMoveSelectedItem(Engine::Vector3 position, MergableItem* mergableItem) {
  OnMovingSelectedMergableItemEvent(position, mergableItem);
}

void MergeBoard::OnMergableItemButtonDeselected(int mergableItemButtonIndex, MergableItem* mergableItem) {
  Engine::Log::Info("mergableItemButtonIndex (Deselected) = " + std::to_string(mergableItemButtonIndex));
  // The preview is cleared before the event because a listener may merge and empty this slot.
  // ClearPreviewImage ignores a null item, so the preview would then stay on screen.
  if (MergableItemPreview* preview = _mergableItemPreview.get(); preview && mergableItem)
    preview->ClearPreviewImage(mergableItem->MergableItemAssetReference.get());
  _selectedMergableItemButton = -1;
  OnMergableItemDeselectedEvent(mergableItemButtonIndex, mergableItem);
}

// Checks against the slots that exist, not the configured size, so every index is invalid before
// the board is created and after it is cleared.
bool MergeBoard::IsValidMergeBoardIndex(int index) const {
  return index >= 0 && index < static_cast<int>(_listOfMergableItemButton.size());
}

}  // namespace GameFramework::Merge
