#pragma once
// The merge board: creates its slots from a template the first time it is shown, draws new
// items into empty slots from its list of available assets, moves the drag preview under
// the finger while a slot is held, applies the merge rule, and reports every step through
// ten notifications. Abstract: a concrete board answers the ten callbacks, which the board
// subscribes to its own notifications while it is enabled. The board owns its slots (it
// releases them when cleared) and holds the template, the parent, the preview and the asset
// list by reference. Main thread only; notifications are synchronous.
#include <functional>
#include <vector>

#include "merge/MergableItem.h"
#include "merge/MergableItemAsset.h"
#include "merge/MergableItemPreview.h"
#include "platform/content/Template.h"
#include "platform/event/Event.h"
#include "platform/math/Vector.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/tween/Tween.h"

namespace Engine {
class Canvas;
}

namespace GameFramework::Merge {

class MergeBoard : public Engine::Behaviour {
 public:
  using OnMergeBoardReadyCallback = std::function<void()>;
  using OnMergeBoardClearedCallback = std::function<void()>;

  // The board enabled most recently (none once it is destroyed).
  static MergeBoard* Instance();

  // The ten notifications, in declaration order.
  Engine::Event<int> OnMergeBoardCreatedEvent;  // number of slots
  Engine::Event<> OnMergeBoardClearedEvent;
  Engine::Event<int, MergableItem*> OnMergableItemCreatedEvent;
  Engine::Event<int, MergableItem*> OnMergableItemAssignedEvent;
  Engine::Event<int, MergableItem*> OnMergableItemClearedEvent;
  Engine::Event<int, MergableItem*> OnMergableItemSelectedEvent;
  Engine::Event<Engine::Vector3, MergableItem*> OnMovingSelectedMergableItemEvent;  // world position
  Engine::Event<int, MergableItem*> OnMergableItemDeselectedEvent;
  Engine::Event<MergableItem*, MergableItem*, MergableItemAsset*> OnMergeSucceedEvent;  // source, destination, merged
  Engine::Event<MergableItem*, MergableItem*> OnMergeFailedEvent;                       // source, destination

  // The created slots in creation order; a slot's position here is its slot index.
  const std::vector<Engine::Ref<MergableItem>>& ListOfMergableItemButton() const { return _listOfMergableItemButton; }
  bool IsMergeBoardCreated() const { return _isMergeBoardCreated; }
  bool IsMergeBoardVisible() const { return _isMergeBoardVisible; }
  int SizeOfMergeBoard() const { return _sizeOfMergeBoard; }
  // The list new items are drawn from (the board's own, or the one it was given).
  const MergableItemAssetList& ListOfMergableItemAssetAvailableOnBoard() const { return AvailableList(); }
  // The screen size the preview is placed against, in the preview's canvas units.
  Engine::Vector2 ScreenSize() const { return _screenSize; }

  // Creates the slots unless they exist, then calls OnMergeBoardReady (when given).
  void CreateMergeBoard(OnMergeBoardReadyCallback OnMergeBoardReady = {});
  // Releases the slots if they exist, then calls OnMergeBoardCleared (when given).
  void ClearMergeBoard(OnMergeBoardClearedCallback OnMergeBoardCleared = {});
  // Shows the board with its appear animation, then creates it.
  void ShowMergeBoard(OnMergeBoardReadyCallback OnMergeBoardReady = {});
  // Hides the board with its disappear animation; clears it afterwards when clearOnHide.
  void HideMergeBoard(bool clearOnHide, OnMergeBoardClearedCallback OnMergeBoardCleared = {});
  // Takes effect at the next creation.
  void ChangeSizeOfMergeBoard(int value);

  bool AddMergableItemAsset(MergableItemAsset* mergableItemAsset);
  bool RemoveMergableItemAsset(MergableItemAsset* mergableItemAsset);
  // From now on the board draws from this very list (shared, not copied). The list must
  // stay alive while the board uses it, as a level asset's list does.
  void ReplaceMergableItemAssetList(MergableItemAssetList& mergableItemAssets);

  // A random empty slot's index, or -1.
  int GetEmptySlotInMergeBoard();
  // Draws an available asset (maxLevel -1: no limit) into slot index. False for an index
  // outside the created slots, and (with one warning) when no available asset can be
  // accepted at all.
  bool AssignMergableItemAssetOnBoard(int index, int maxLevel);
  // The merge rule; the merged item, or none (after the merge-failed notification).
  MergableItemAsset* TryMerge(MergableItem* source, MergableItem* destination, int maxLevel);

  // Editor values.
  float _durationForAppearAnimation = 0.25f;
  float _durationForDisappearAnimation = 0.25f;
  Engine::Ref<Engine::Template> _templateForMergableItem;
  MergableItemAssetList _listOfMergableItemAssetAvailableOnBoard;
  Engine::Ref<MergableItemPreview> _mergableItemPreview;
  int _sizeOfMergeBoard = 3;
  Engine::Ref<Engine::Transform> _parentOfMergableItems;

  template <class D>
  static void Describe(D& d) {
    d.Field("_durationForAppearAnimation", &MergeBoard::_durationForAppearAnimation);
    d.Field("_durationForDisappearAnimation", &MergeBoard::_durationForDisappearAnimation);
    d.Field("_templateForMergableItem", &MergeBoard::_templateForMergableItem);
    d.Field("_listOfMergableItemAssetAvailableOnBoard", &MergeBoard::_listOfMergableItemAssetAvailableOnBoard);
    d.Field("_mergableItemPreview", &MergeBoard::_mergableItemPreview);
    d.Field("_sizeOfMergeBoard", &MergeBoard::_sizeOfMergeBoard);
    d.Field("_parentOfMergableItems", &MergeBoard::_parentOfMergableItems);
    d.Method("ShowMergeBoard", &MergeBoard::ShowMergeBoardFromContent);
    d.Method("HideMergeBoard", &MergeBoard::HideMergeBoardFromContent);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  virtual void OnMergeBoardCreated(int sizeOfMergeBoard) = 0;
  virtual void OnMergeBoardCleared() = 0;
  virtual void OnMergableItemCreatedCallback(int mergableItemIndex, MergableItem* mergableItem) = 0;
  virtual void OnMergableItemAssignedCallback(int mergableItemIndex, MergableItem* mergableItem) = 0;
  virtual void OnMergableItemClearedCallback(int mergableItemIndexm, MergableItem* mergableItem) = 0;
  virtual void OnMergableItemSelectedCallback(int mergableItemIndex, MergableItem* mergableItem) = 0;
  virtual void OnMovingSelectedMergableItemCallback(Engine::Vector3 position, MergableItem* mergableItem) = 0;
  virtual void OnMergableItemDeselectedCallback(int mergableItemIndex, MergableItem* mergableItem) = 0;
  virtual void OnMergeSucceedCallback(MergableItem* source, MergableItem* destination,
                                      MergableItemAsset* mergableItemAsset) = 0;
  virtual void OnMergeFailedCallback(MergableItem* source, MergableItem* destination) = 0;

  // Handed to every slot at creation.
  void OnMergableItemButtonSelected(int mergableItemButtonIndex, MergableItem* mergableItem);
  void OnMoveSelectedItem(Engine::Vector3 position, MergableItem* mergableItem);
  void OnMergableItemButtonDeselected(int mergableItemButtonIndex, MergableItem* mergableItem);

  bool IsValidMergeBoardIndex(int index) const;

 private:
  // Content binds these (buttons, animation events) without callbacks.
  void ShowMergeBoardFromContent() { ShowMergeBoard(); }
  void HideMergeBoardFromContent(bool clearOnHide) { HideMergeBoard(clearOnHide); }

  const MergableItemAssetList& AvailableList() const;
  MergableItemAssetList& AvailableList();
  // Reads the screen size again, in the units of the preview's canvas.
  void ReadScreenSize();
  int IndexOf(const MergableItem* mergableItem) const;
  // The root canvas above the preview: its units are the ones the preview is placed in.
  Engine::Canvas* PreviewCanvas() const;
  void Subscribe();
  void Unsubscribe();

  static Engine::Ref<MergeBoard>& InstanceReference();

  std::vector<Engine::Ref<MergableItem>> _listOfMergableItemButton;
  bool _isMergeBoardCreated = false;
  bool _isMergeBoardVisible = false;
  int _selectedMergableItemButton = -1;
  Engine::Vector2 _screenSize{};
  Engine::Vector2 _seenWindowSize{-1, -1};
  Engine::Tween _tweenForAppearing;
  Engine::Tween _tweenForDisappearing;
  MergableItemAssetList* _sharedList = nullptr;
  struct CallbackTokens {
    Engine::EventToken created = 0, cleared = 0, itemCreated = 0, itemAssigned = 0, itemCleared = 0,
                       itemSelected = 0, itemMoving = 0, itemDeselected = 0, mergeSucceed = 0, mergeFailed = 0;
  };
  CallbackTokens _callbackTokens;
  bool _subscribed = false;
  bool _noAcceptableAssetReported = false;
};

}  // namespace GameFramework::Merge
