/*
 * Runs the look and the input of one merge-board slot. Assigning an item draws it grey with both
 * fills at zero; TweenToAppear then drives FillStep, which at full fill restores the colour, turns
 * the hit area on and starts the icon punch. Selecting and deselecting change alpha and grey,
 * while FocusStatus also scales the icon. A release either finishes a merge on the partner slot
 * or, over the cast area, queues the item with the player's combat controller and clears this
 * slot. Grey works through per-slot material copies that Awake installs and OnDestroy takes back.
 */
#include "merge/game/UIBActionMergableItemButton.h"

#include <string>

#include "combat/PlayerCombatController.h"
#include "combat/PlayerController.h"
#include "flow/GameManager.h"
#include "flow/LevelDataAsset.h"
#include "merge/MergableItemAsset.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/tween/Tweens.h"

namespace Game::Scripts {

namespace {

constexpr float kPunchDuration = 0.25f;
constexpr float kResetDuration = 0.05f;
constexpr float kUnfocusDuration = 0.05f;
constexpr float kFocusHalfPeriod = 0.25f;
constexpr float kHeldAlpha = 0.25f;

void SetAlpha(Engine::UI::Image* image, float alpha) {
  if (!image) return;
  Engine::Color c = image->color();
  c.a = alpha;
  image->set_color(c);
}

// Switches the whole game object the component sits on, so anything else on that object goes with
// it.
void SetActive(Engine::Component* component, bool active) {
  if (component) component->gameObject()->SetActive(active);
}

}  // namespace

UIBActionMergableItemButton::UIBActionMergableItemButton() {
  // The punch's default: out to 1.2 and back, so a slot made without content still punches.
  _animationCurveForPunchScale.curve = Engine::AnimationCurve({{0, 1, 0, 0}, {0.5f, 1.2f, 0, 0}, {1, 1, 0, 0}});
}

bool UIBActionMergableItemButton::PunchCurve::ReadJson(const Engine::Json& j, PunchCurve& out, Engine::ReadContext& ctx) {
  std::vector<Key> keys;
  // Each failure returns before out is written, so the caller's curve keeps its earlier value.
  if (!Engine::ReadValue(j, keys, ctx)) return false;
  std::vector<Engine::Keyframe> frames;
  for (const Key& k : keys) frames.push_back({k.time, k.value, k.inTangent, k.outTangent});
  if (frames.empty()) {
    // An empty curve reads 0 everywhere: the icon would vanish at every punch.
    ctx.Error("the punch curve has no keys; the default punch is kept");
    return false;
  }
  out.curve = Engine::AnimationCurve(frames);
  return true;
}

Engine::Material UIBActionMergableItemButton::DefaultPresetMaterial() {
  Engine::Material preset;
  preset.SetFloat(Engine::Material::kGrayScale, 0);
  return preset;
}

void UIBActionMergableItemButton::Awake() {
  GameFramework::Merge::UIBMergableItem::Awake();
  // A new slot takes no presses until FillStep turns the hit area on.
  RaycastTargetStatus(false);
  if (auto* background = _backgroundImage.get()) {
    _backgroundOriginalMaterial = background->material();
    background->material() = _presetMaterial;
  }
  if (auto* icon = _iconImage.get()) {
    _iconOriginalMaterial = icon->material();
    icon->material() = _presetMaterial;
  }
  // From here OnDestroy has originals to put back; without this flag a slot destroyed before Awake
  // would overwrite its images' materials with default ones.
  _ownsMaterials = true;
}

void UIBActionMergableItemButton::OnEnable() {
  GameFramework::Merge::UIBMergableItem::OnEnable();
  GameManager* gm = GameManager::Instance.get();
  LevelDataManager* data = gm ? gm->LevelDataManagerReference() : nullptr;
  auto* level = data ? dynamic_cast<GameLevelData*>(data->CurrentLevelData.get()) : nullptr;
  if (level) _maxItemLevel = level->MaxItemLevel();
  else Engine::Log::Warning(name() + " : there is no current GameLevelData; the highest level for a merge stays " + std::to_string(_maxItemLevel));
}

void UIBActionMergableItemButton::OnDestroy() {
  // The images may outlive this component (it can be removed on its own): take the slot's
  // copies off them.
  if (_ownsMaterials) {
    if (auto* background = _backgroundImage.get()) background->material() = _backgroundOriginalMaterial;
    if (auto* icon = _iconImage.get()) icon->material() = _iconOriginalMaterial;
    _ownsMaterials = false;
  }
  _iconPunchTween.Kill();
  _tweenForAppear.Kill();
  _tweenForFoucsing.Kill();
  GameFramework::Merge::UIBMergableItem::OnDestroy();
}

Engine::UI::Image* UIBActionMergableItemButton::HitArea() const { return GetComponent<Engine::UI::Image>(); }

bool UIBActionMergableItemButton::IsInteractable() const {
  const Engine::UI::Image* hitArea = HitArea();
  return hitArea && hitArea->raycastTarget();
}

void UIBActionMergableItemButton::RaycastTargetStatus(bool value) {
  if (Engine::UI::Image* hitArea = HitArea()) hitArea->set_raycastTarget(value);
}

void UIBActionMergableItemButton::SetGrayScale(float value) {
  if (auto* background = _backgroundImage.get()) background->material().SetFloat(Engine::Material::kGrayScale, value);
  if (auto* icon = _iconImage.get()) icon->material().SetFloat(Engine::Material::kGrayScale, value);
}

void UIBActionMergableItemButton::SetIconScale(float value) {
  if (auto* icon = _iconImage.get()) icon->transform()->set_localScale({value, value, value});
}

void UIBActionMergableItemButton::UpdateUI(MergableItemAsset* mergableItemAsset, bool activeStatus) {
  // With no asset nothing is touched, not even the visibility, so hiding the slot also needs an
  // asset.
  if (!mergableItemAsset) return;
  if (auto* background = _backgroundImage.get()) background->set_color(mergableItemAsset->Colour());
  SetActive(_backgroundImage.get(), activeStatus);
  if (auto* icon = _iconImage.get()) icon->set_sprite(mergableItemAsset->Icon());
  SetActive(_iconImage.get(), activeStatus);
  if (auto* label = _levelText.get()) label->set_text("Lv" + std::to_string(mergableItemAsset->ItemLevel()));
  SetActive(_levelText.get(), activeStatus);
}

void UIBActionMergableItemButton::OnSelectedCallback() {
  SetAlpha(_backgroundImage.get(), kHeldAlpha);
  SetAlpha(_iconImage.get(), kHeldAlpha);
  SetGrayScale(1);
}

void UIBActionMergableItemButton::OnDeselectedCallback() {
  SetAlpha(_backgroundImage.get(), 1);
  SetAlpha(_iconImage.get(), 1);
  SetGrayScale(0);
}

void UIBActionMergableItemButton::OnMergableItemAssetAssignedCallback(MergableItemAsset* mergableItemAsset) {
  // The fills go to zero before UpdateUI switches the images on, so the item does not flash up
  // whole; it stays unfilled until TweenToAppear runs.
  if (auto* icon = _iconImage.get()) icon->set_fillAmount(0);
  if (auto* background = _backgroundImage.get()) background->set_fillAmount(0);
  UpdateUI(mergableItemAsset, true);
  SetGrayScale(1);
}

void UIBActionMergableItemButton::OnMergableItemAssetClearedCallback(MergableItemAsset* mergableItemAsset) {
  UpdateUI(mergableItemAsset, false);
  // An emptied slot must not take presses; the next completed FillStep turns them on again.
  RaycastTargetStatus(false);
}

void UIBActionMergableItemButton::TweenToAppear(float durationForTween, std::function<void()> OnTweenAppearedComplete) {
  // A zero duration skips the fill tween and makes the item ready within this call, though the
  // punch still takes 0.25 s and the callback waits for it.
  if (durationForTween == 0) {
    FillStep(1, OnTweenAppearedComplete);
    return;
  }
  _tweenForAppear.Kill();
  // The step reaches the slot through a reference tested on each call, so a late step after the
  // slot is gone does nothing.
  Engine::Ref<UIBActionMergableItemButton> self(this);
  _tweenForAppear = Engine::Tweens::To(0.0f, 1.0f, durationForTween, [self, OnTweenAppearedComplete](float v) {
                      if (self) self->FillStep(v, OnTweenAppearedComplete);
                    }).SetTarget(this);
}

void UIBActionMergableItemButton::FillStep(float value, const std::function<void()>& OnTweenAppearedComplete) {
  if (auto* icon = _iconImage.get()) icon->set_fillAmount(value);
  if (auto* background = _backgroundImage.get()) background->set_fillAmount(value);
  // Only a value of exactly 1 counts as ready, so the fill tween has to end on 1; at 0.99 neither
  // the colour nor the hit area changes.
  if (value != 1) return;
  SetGrayScale(0);
  RaycastTargetStatus(true);
  _iconPunchTween.Kill();
  Engine::Ref<UIBActionMergableItemButton> self(this);
  _iconPunchTween = Engine::Tweens::To(0.0f, 1.0f, kPunchDuration, [self, OnTweenAppearedComplete](float v) {
                      if (!self) return;
                      self->SetIconScale(self->_animationCurveForPunchScale.curve.Evaluate(v));
                      // The callback comes on the punch's last step, after the icon has taken the
                      // curve's end value.
                      if (v == 1 && OnTweenAppearedComplete) OnTweenAppearedComplete();
                    }).SetTarget(this);
}

// Grey changes at once while the icon scale is tweened. With _focusAmount at 0.25, Unfocused
// shrinks the icon to 0.75 in 0.05 s, and Focus swells it to 1.25 and back, 0.25 s each way, until
// the next call replaces the tween.
void UIBActionMergableItemButton::FocusStatus(FocusState focusState) {
  _tweenForFoucsing.Kill();
  auto* icon = _iconImage.get();
  float to = 0;
  float duration = 0;
  switch (focusState) {
    case FocusState::Reset:
      SetGrayScale(0);
      to = 1;
      duration = kResetDuration;
      break;
    case FocusState::Unfocused:
      SetGrayScale(1);
      to = 1 - _focusAmount;
      duration = kUnfocusDuration;
      break;
    case FocusState::Focus:
      SetGrayScale(0);
      to = 1 + _focusAmount;
      duration = kFocusHalfPeriod;
      break;
    default:
      return;
  }
  if (!icon) return;
  // The killed tween may have left the icon part way, say at 1.1; starting again from 1 keeps the
  // new pulse between 1 and its target.
  SetIconScale(1);
  _tweenForFoucsing = Engine::Tweens::Scale(icon->transform(), {to, to, to}, duration);
  if (focusState == FocusState::Focus) _tweenForFoucsing.SetLoops(-1, Engine::LoopType::Yoyo);
}

void UIBActionMergableItemButton::OnPointerReleased(MergableItem* mergedWith, MergableItemAsset* mergableItemAsset,
                                                    const std::vector<Engine::UI::RaycastResult>& raycastResults) {
  if (mergedWith) {
    // The partner takes the zero-duration path, so it is full, coloured and pressable at once,
    // with no callback after its punch.
    if (auto* partner = dynamic_cast<UIBActionMergableItemButton*>(mergedWith)) partner->TweenToAppear(0, nullptr);
    return;
  }
  // Only the first raycast result is looked at, so a cast area further down the list does not
  // count.
  if (raycastResults.empty() || !raycastResults.front().gameObject) return;
  if (raycastResults.front().gameObject->tag() != _filteredTag.Value()) return;
  PlayerController* player = PlayerController::Instance.get();
  PlayerCombatController* combat = player ? player->PlayerCombatControllerReference() : nullptr;
  if (!combat) {
    // The item stays: casting it into nothing would lose it.
    Engine::Log::Warning(name() + " : there is no PlayerController with a PlayerCombatController; the item stays in its slot");
    return;
  }
  // Queue first, then clear, so the item has been handed to the combat controller before the slot
  // lets go of it.
  combat->EnqueuAction(mergableItemAsset);
  ClearMergableItemAsset();
}

}  // namespace Game::Scripts
