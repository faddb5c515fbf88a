#include "merge/MergeBoard.h"

namespace GameFramework::Merge {

Engine::Ref<MergeBoard>& MergeBoard::InstanceReference() {
  static Engine::Ref<MergeBoard> instance;
  return instance;
}
MergeBoard* MergeBoard::Instance() { return InstanceReference().get(); }

void MergeBoard::CreateMergeBoard(OnMergeBoardReadyCallback) {}
void MergeBoard::ClearMergeBoard(OnMergeBoardClearedCallback) {}
void MergeBoard::ShowMergeBoard(OnMergeBoardReadyCallback) {}
void MergeBoard::HideMergeBoard(bool, OnMergeBoardClearedCallback) {}
void MergeBoard::ChangeSizeOfMergeBoard(int value) { _sizeOfMergeBoard = value; }
bool MergeBoard::AddMergableItemAsset(MergableItemAsset*) { return false; }
bool MergeBoard::RemoveMergableItemAsset(MergableItemAsset*) { return false; }
void MergeBoard::ReplaceMergableItemAssetList(MergableItemAssetList& mergableItemAssets) {
  _sharedList = &mergableItemAssets;
}
int MergeBoard::GetEmptySlotInMergeBoard() { return -1; }
bool MergeBoard::AssignMergableItemAssetOnBoard(int, int) { return false; }
MergableItemAsset* MergeBoard::TryMerge(MergableItem*, MergableItem*, int) { return nullptr; }
void MergeBoard::OnEnable() {}
void MergeBoard::OnDisable() {}
void MergeBoard::Start() {}
void MergeBoard::Update() {}
void MergeBoard::OnDestroy() {}
void MergeBoard::OnMergableItemButtonSelected(int, MergableItem*) {}
void MergeBoard::OnMoveSelectedItem(Engine::Vector3, MergableItem*) {}
void MergeBoard::OnMergableItemButtonDeselected(int, MergableItem*) {}
bool MergeBoard::IsValidMergeBoardIndex(int index) const {
  return index >= 0 && index < static_cast<int>(_listOfMergableItemButton.size());
}
const MergableItemAssetList& MergeBoard::AvailableList() const {
  return _sharedList ? *_sharedList : _listOfMergableItemAssetAvailableOnBoard;
}
MergableItemAssetList& MergeBoard::AvailableList() {
  return _sharedList ? *_sharedList : _listOfMergableItemAssetAvailableOnBoard;
}
void MergeBoard::ReadScreenSize() {}
int MergeBoard::IndexOf(const MergableItem*) const { return -1; }

}  // namespace GameFramework::Merge
