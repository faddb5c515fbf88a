/*
 * Turns a press and release on a slot into selection, deselection and a merge attempt. The release
 * collects the UI hits under the pointer, offers the slots among them to the current board, and
 * hands the outcome to the concrete slot.
 */
#include "merge/UIBMergableItem.h"

#include "merge/MergeBoard.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"

namespace GameFramework::Merge {

void UIBMergableItem::OnPointerDown(Engine::UI::PointerEventData&) { OnSelected(); }

void UIBMergableItem::OnPointerUp(Engine::UI::PointerEventData& eventData) {
  OnDeslected();
  // Read before TryMerge, whose synchronous notifications could change what this slot holds.
  MergableItemAsset* released = MergableItemAssetReference.get();
  std::vector<Engine::UI::RaycastResult> raycastResults;
  if (Engine::UI::EventSystem* eventSystem = Engine::UI::EventSystem::current())
    eventSystem->RaycastAll(eventData, raycastResults);

  MergableItem* partner = nullptr;
  MergableItemAsset* merged = nullptr;
  MergeBoard* board = MergeBoard::Instance();
  if (!board) Engine::Log::Warning("UIBMergableItem : no merge board to merge with");
  for (const Engine::UI::RaycastResult& hit : raycastResults) {
    if (!board || !hit.gameObject) break;
    // Only a slot on the hit object itself: a slot's child art is not another slot.
    MergableItem* other = hit.gameObject->GetComponent<MergableItem>();
    if (!other) continue;
    if (MergableItemAsset* result = board->TryMerge(this, other, GetMaxLevelForMerge())) {
      partner = other;
      merged = result;
      break;
    }
  }
  // Reached even without a board or any hit; the partner is then null.
  OnPointerReleased(partner, partner ? merged : released, raycastResults);
}

}  // namespace GameFramework::Merge
