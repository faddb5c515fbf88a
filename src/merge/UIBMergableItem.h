#pragma once
// A merge slot driven by the UI event system: a press on its hit area (the UI image on its
// object) selects it; the release, wherever it happens, deselects it and asks
// MergeBoard::Instance() to merge it with the slots under the pointer, front-most first,
// until one accepts. The concrete slot gives the level limit and decides what a release
// means (OnPointerReleased).
#include <vector>

#include "merge/MergableItem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerEventData.h"

namespace GameFramework::Merge {

class UIBMergableItem : public MergableItem,
                        public Engine::UI::IPointerDownHandler,
                        public Engine::UI::IPointerUpHandler {
 public:
  void OnPointerDown(Engine::UI::PointerEventData& eventData) override;
  void OnPointerUp(Engine::UI::PointerEventData& eventData) override;

 protected:
  // The highest destination level that may still be merged; -1 for no limit.
  virtual int GetMaxLevelForMerge() = 0;
  // mergedWith: the slot merged into, or none. mergableItemAsset: the merge result, or the
  // released item when nothing merged. raycastResults: every element under the pointer.
  virtual void OnPointerReleased(MergableItem* mergedWith, MergableItemAsset* mergableItemAsset,
                                 const std::vector<Engine::UI::RaycastResult>& raycastResults) = 0;
};

}  // namespace GameFramework::Merge
