/*
 * Carries a slot from pop-in to destruction and passes its presses on. Initialize hides the slot,
 * schedules its growth and stores the callbacks; from then on OnSelected, Update and OnDeslected
 * report through them, with IsSelected deciding whether Update speaks. Clear waits out a tween
 * before the object goes.
 */
#include "merge/MergableItem.h"

#include <utility>

#include "platform/object/GameObject.h"
#include "platform/object/RectTransform.h"
#include "platform/object/Transform.h"
#include "platform/tween/Tweens.h"

namespace GameFramework::Merge {

void MergableItem::Awake() { _rectTransform = dynamic_cast<Engine::RectTransform*>(transform()); }

void MergableItem::Update() {
  if (!IsSelected || !OnMovingSelectedMergableItem) return;
  const Engine::Transform* placed = _rectTransform ? _rectTransform.get() : transform();
  OnMovingSelectedMergableItem(placed->position(), this);
}

// Slot 3 waits 3 × 0.05 = 0.15 s at scale 0, then grows for 0.1 s at the default duration. Both
// earlier animations are killed first, so they cannot write the scale against the new ones.
void MergableItem::Initialize(int mergableItemButtonIndex, OnMergableItemSelectedCallbackType onMergableItemSelected,
                              OnMovingSelectedMergableItemCallbackType onMovingSelectedMergableItem,
                              OnMergableItemDeselectedCallbackType onMergableItemDeselected) {
  transform()->set_localScale({0, 0, 0});
  if (_tweenForAppear.IsPlaying()) _tweenForAppear.Kill();
  _appearDelay.Kill();
  // The stagger runs on real time, so a slowed game (moves change the time scale) does not
  // stretch it; the pop-in itself runs on game time.
  const float delay = static_cast<float>(mergableItemButtonIndex) * kAppearStaggerPerIndex;
  _appearDelay = Engine::Tweens::DelayedCall(
                     delay,
                     [this] {
                       _tweenForAppear = Engine::Tweens::To(0.0f, 1.0f, _durationForAppearTween, [this](float v) {
                                           transform()->set_localScale({v, v, v});
                                         }).SetTarget(this);
                     },
                     true)
                     .SetTarget(this);
  MergableItemButtonIndex = mergableItemButtonIndex;
  OnMergableItemSelected = std::move(onMergableItemSelected);
  OnMovingSelectedMergableItem = std::move(onMovingSelectedMergableItem);
  OnMergableItemDeselected = std::move(onMergableItemDeselected);
}

void MergableItem::Clear(OnClearedCallbackType onCleared) {
  _tweenForDisappear = Engine::Tweens::To(0.0f, 1.0f, _durationForDisappearTween, [this, onCleared](float v) {
                         // Only the end value matters; the earlier steps just pass time. The
                         // callback comes before Destroy, so it still receives a live slot.
                         if (v != 1.0f) return;
                         _tweenForDisappear.Kill();
                         if (onCleared) onCleared(this);
                         Engine::GameObject::Destroy(gameObject());
                       }).SetTarget(this);
}

bool MergableItem::AssignMergableItemAsset(MergableItemAsset* mergableItemAsset) {
  if (!IsEmpty()) return false;
  MergableItemAssetReference = mergableItemAsset;
  OnMergableItemAssetAssignedCallback(mergableItemAsset);
  return true;
}

void MergableItem::ClearMergableItemAsset() {
  // The hook runs while the reference is still set, so IsEmpty is still false inside it for a
  // filled slot.
  OnMergableItemAssetClearedCallback(MergableItemAssetReference.get());
  MergableItemAssetReference.reset();
}

void MergableItem::OnSelected() {
  IsSelected = true;
  OnSelectedCallback();
  if (OnMergableItemSelected) OnMergableItemSelected(MergableItemButtonIndex, this);
}

// Mirrors OnSelected in reverse: the board hears first, then the visuals, and IsSelected drops
// last, so it still reads true in both.
void MergableItem::OnDeslected() {
  if (OnMergableItemDeselected) OnMergableItemDeselected(MergableItemButtonIndex, this);
  OnDeselectedCallback();
  IsSelected = false;
}

}  // namespace GameFramework::Merge
