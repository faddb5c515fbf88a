#pragma once
// One slot of a merge board: holds at most one item asset, pops in when its board creates it,
// reports press, hold and release to that board through the callbacks the board gave it, and
// ends its own life in Clear (its object is destroyed after the disappear wait). Independent
// of any input; UIBMergableItem feeds it the UI event system's pointer. Abstract: the
// concrete slot supplies the visuals through the four hooks. Main thread only.
#include <functional>

#include "merge/MergableItemAsset.h"
#include "platform/math/Vector.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/tween/Tween.h"

namespace Engine {
class RectTransform;
}

namespace GameFramework::Merge {

class MergableItem : public Engine::Behaviour {
 public:
  using OnMergableItemSelectedCallbackType = std::function<void(int, MergableItem*)>;
  using OnMovingSelectedMergableItemCallbackType = std::function<void(Engine::Vector3, MergableItem*)>;
  using OnMergableItemDeselectedCallbackType = std::function<void(int, MergableItem*)>;
  using OnClearedCallbackType = std::function<void(MergableItem*)>;

  // The stagger between the pop-ins of neighbouring slots, in seconds of real time.
  static constexpr float kAppearStaggerPerIndex = 0.05f;

  // The slot is being pressed.
  bool IsSelected = false;
  // The slot's index on its board.
  int MergableItemButtonIndex = 0;
  // The item in the slot; none when the slot is empty.
  Engine::Ref<MergableItemAsset> MergableItemAssetReference;

  bool IsEmpty() const { return !MergableItemAssetReference; }
  float DurationForAppearTween() const { return _durationForAppearTween; }
  float DurationForDisappearTween() const { return _durationForDisappearTween; }

  // Called once by the board right after it created the slot: starts the staggered pop-in
  // (index × 0.05 s of real time, then the pop-in on game time) and keeps the callbacks.
  void Initialize(int mergableItemButtonIndex, OnMergableItemSelectedCallbackType onMergableItemSelected,
                  OnMovingSelectedMergableItemCallbackType onMovingSelectedMergableItem,
                  OnMergableItemDeselectedCallbackType onMergableItemDeselected);
  // Ends the slot: after the disappear wait, OnCleared(this) (when given) runs and the slot's
  // object is destroyed.
  void Clear(OnClearedCallbackType onCleared = {});
  // Puts an item into an empty slot; false (and nothing changed) when the slot is filled.
  bool AssignMergableItemAsset(MergableItemAsset* mergableItemAsset);
  // Empties the slot (the hook sees the item that leaves). Raises no board notification.
  void ClearMergableItemAsset();

  // Press and release, called by the input side.
  virtual void OnSelected();
  virtual void OnDeslected();

  float _durationForAppearTween = 0.1f;
  float _durationForDisappearTween = 0.1f;

  template <class D>
  static void Describe(D& d) {
    d.Field("_durationForAppearTween", &MergableItem::_durationForAppearTween);
    d.Field("_durationForDisappearTween", &MergableItem::_durationForDisappearTween);
  }

 protected:
  void Awake() override;
  void Update() override;

  virtual void OnMergableItemAssetAssignedCallback(MergableItemAsset* mergableItemAsset) = 0;
  virtual void OnMergableItemAssetClearedCallback(MergableItemAsset* mergableItemAsset) = 0;
  virtual void OnSelectedCallback() = 0;
  virtual void OnDeselectedCallback() = 0;

  Engine::Ref<Engine::RectTransform> _rectTransform;
  OnMergableItemSelectedCallbackType OnMergableItemSelected;
  OnMovingSelectedMergableItemCallbackType OnMovingSelectedMergableItem;
  OnMergableItemDeselectedCallbackType OnMergableItemDeselected;
  Engine::Tween _tweenForAppear;
  Engine::Tween _tweenForDisappear;

 private:
  Engine::Tween _appearDelay;  // the stagger before the pop-in
};

}  // namespace GameFramework::Merge
