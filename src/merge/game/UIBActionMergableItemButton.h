#pragma once
// The game's merge-board slot: shows the item's tinted background, icon and "Lv" label;
// fills a new item in (grey, not pressable) until it is ready, then punches its icon; greys
// the held slot; takes the focus looks the board sets while another slot is held; and, when
// an item is released over the cast area rather than a partner, hands it to the player's
// combat controller and empties the slot. Created by the board from its slot template;
// destroys itself when the board is cleared. Main thread only.
#include <functional>

#include "core/variables/TagReference.h"
#include "merge/UIBMergableItem.h"
#include "platform/content/Serial.h"
#include "platform/math/AnimationCurve.h"
#include "platform/text/TextLabel.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Material.h"

namespace Game::Scripts {

class UIBActionMergableItemButton : public GameFramework::Merge::UIBMergableItem {
 public:
  using MergableItem = GameFramework::Merge::MergableItem;
  using MergableItemAsset = GameFramework::Merge::MergableItemAsset;

  enum class FocusState { Focus = 0, Unfocused = 1, Reset = 2 };

  // The punch curve as content writes it: a list of keys,
  // [{"time": 0, "value": 1, "inTangent": 0, "outTangent": 0}, ...].
  struct PunchCurve {
    struct Key {
      float time = 0, value = 0, inTangent = 0, outTangent = 0;
      template <class D>
      static void Describe(D& d) {
        d.Field("time", &Key::time);
        d.Field("value", &Key::value);
        d.Field("inTangent", &Key::inTangent);
        d.Field("outTangent", &Key::outTangent);
      }
    };
    Engine::AnimationCurve curve;
    static bool ReadJson(const Engine::Json& j, PunchCurve& out, Engine::ReadContext& ctx);
  };

  UIBActionMergableItemButton();

  // The slot's own hit area takes presses: off while empty or filling in.
  bool IsInteractable() const;

  void UpdateUI(MergableItemAsset* mergableItemAsset, bool activeStatus);
  void FocusStatus(FocusState focusState);
  void RaycastTargetStatus(bool value);
  // Fills the item in over durationForTween (at once for 0), then makes it ready and punches;
  // OnTweenAppearedComplete (may be empty) runs when the punch has ended.
  void TweenToAppear(float durationForTween, std::function<void()> OnTweenAppearedComplete);
  int GetMaxLevelForMerge() override { return _maxItemLevel; }

  com::brenhal::core::TagReference _filteredTag;
  // The template of the two images' materials: each image gets its own copy when the slot is
  // created, so greying one slot greys no other; the copies go with the slot.
  Engine::Material _presetMaterial = DefaultPresetMaterial();
  Engine::Ref<Engine::UI::Image> _backgroundImage;
  Engine::Ref<Engine::UI::Image> _iconImage;
  Engine::Ref<Engine::TextLabel> _levelText;
  float _focusAmount = 0.25f;
  PunchCurve _animationCurveForPunchScale;
  int _maxItemLevel = 0;

  template <class D>
  static void Describe(D& d) {
    GameFramework::Merge::UIBMergableItem::Describe(d);
    d.Field("_filteredTag", &UIBActionMergableItemButton::_filteredTag);
    d.Field("_backgroundImage", &UIBActionMergableItemButton::_backgroundImage);
    d.Field("_iconImage", &UIBActionMergableItemButton::_iconImage);
    d.Field("_levelText", &UIBActionMergableItemButton::_levelText);
    d.Field("_focusAmount", &UIBActionMergableItemButton::_focusAmount);
    d.Field("_animationCurveForPunchScale", &UIBActionMergableItemButton::_animationCurveForPunchScale);
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  void OnMergableItemAssetAssignedCallback(MergableItemAsset* mergableItemAsset) override;
  void OnMergableItemAssetClearedCallback(MergableItemAsset* mergableItemAsset) override;
  void OnSelectedCallback() override;
  void OnDeselectedCallback() override;
  void OnPointerReleased(MergableItem* mergedWith, MergableItemAsset* mergableItemAsset,
                         const std::vector<Engine::UI::RaycastResult>& raycastResults) override;

 private:
  static Engine::Material DefaultPresetMaterial();
  void FillStep(float value, const std::function<void()>& OnTweenAppearedComplete);
  void SetGrayScale(float value);
  void SetIconScale(float value);
  Engine::UI::Image* HitArea() const;

  Engine::Tween _iconPunchTween;
  Engine::Tween _tweenForAppear;
  Engine::Tween _tweenForFoucsing;
  // The images' materials from before the slot gave them its copies, put back when the slot
  // goes while its images stay.
  Engine::Material _backgroundOriginalMaterial;
  Engine::Material _iconOriginalMaterial;
  bool _ownsMaterials = false;
};

}  // namespace Game::Scripts
