#include "combat/hit/AnimatedCombatController.h"

namespace Game::Scripts {

bool AnimatedCombatController::CombatMove::IsSameMergableItem(const MergableItemAsset* mergableItem) const {
  return _mergableItem.get() == mergableItem;
}
bool AnimatedCombatController::ExecuteCombo(OnPassingDamageMultiplierCallback, OnComboEndedCallback) { return false; }
bool AnimatedCombatController::ExecuteCombo(const MergableItemAsset*, OnPassingDamageMultiplierCallback,
                                            OnComboEndedCallback) {
  return false;
}
AnimationComponent* AnimatedCombatController::GetAnimatedComponent(const MergableItemAsset*) const { return nullptr; }
void AnimatedCombatController::PassDamageMultiplier(float value) {
  if (OnPassingDamageMultiplier) OnPassingDamageMultiplier(value);
  OnPassingDamageMultiplierEvent.Invoke(value);
}
void AnimatedCombatController::OnComboProgression(float value) { OnPassingComboProgressionEvent.Invoke(value); }
void AnimatedCombatController::OnComboEndedHandler() {
  if (OnComboEnded) OnComboEnded();
  OnComboEndedEvent.Invoke();
}

}  // namespace Game::Scripts
