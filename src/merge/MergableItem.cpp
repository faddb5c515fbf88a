#include "merge/MergableItem.h"

#include "platform/object/RectTransform.h"

namespace GameFramework::Merge {

void MergableItem::Initialize(int, OnMergableItemSelectedCallbackType, OnMovingSelectedMergableItemCallbackType,
                              OnMergableItemDeselectedCallbackType) {}
void MergableItem::Clear(OnClearedCallbackType) {}
bool MergableItem::AssignMergableItemAsset(MergableItemAsset*) { return false; }
void MergableItem::ClearMergableItemAsset() {}
void MergableItem::OnSelected() {}
void MergableItem::OnDeslected() {}
void MergableItem::Awake() {}
void MergableItem::Update() {}
void MergableItem::EmptyThroughHook() {}

}  // namespace GameFramework::Merge
