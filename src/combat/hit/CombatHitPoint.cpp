#include "combat/hit/CombatHitPoint.h"

namespace Game::Scripts {

void CombatHitPoint::Awake() {}
void CombatHitPoint::OnEnable() { GameBehaviour::OnEnable(); }
void CombatHitPoint::OnDisable() { GameBehaviour::OnDisable(); }
void CombatHitPoint::SetDetectionStatus(bool) {}
void CombatHitPoint::SetActiveState(bool) { ++_hitCounter; }
void CombatHitPoint::ResetActiveState() { _hitCounter = 0; }
void CombatHitPoint::ChangeFilteredTag(com::brenhal::core::TagReference value) { _filteredTag = std::move(value); }
void CombatHitPoint::OnCollisionStay(const Engine::Collision&) {}
void CombatHitPoint::OnOwnerDied() {}

}  // namespace Game::Scripts
