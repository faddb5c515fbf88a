#include "combat/hit/CombatController.h"

namespace Game::Scripts {

bool CombatController::CombatHitMarker::HasInvokedEventOnHitMarker(float value) {
  if (_hasReachedHitMarker || value < _hitMarker) return false;
  _hasReachedHitMarker = true;
  OnReachedHitMarker.Invoke(_damageMultiplier);
  return true;
}
void CombatController::CombatMove::ResetHitMarkers() {
  for (CombatHitMarker& marker : _combatHitMarker) marker.ResetHitMarker();
}
bool CombatController::ExecuteCombo(OnPassingHitWithDamageMultiplierCallback, OnComboEndedCallback) { return false; }
bool CombatController::ExecuteCombo(const MergableItemAsset*, OnPassingHitWithDamageMultiplierCallback,
                                    OnComboEndedCallback) {
  return false;
}
void CombatController::OnComboProgression(float) {}
void CombatController::OnAnimationProgression(int, float) {}
void CombatController::OnDestroy() {}
void CombatController::StopListeningToCompilation() {}
void CombatController::TestMarker(CombatHitMarker&, float) {}

}  // namespace Game::Scripts
