#include "combat/hit/CombatMove.h"

namespace Game::Scripts {

void CombatMove::Awake() {}
void CombatMove::OnEnable() { GameBehaviour::OnEnable(); }
void CombatMove::OnDisable() { GameBehaviour::OnDisable(); }
void CombatMove::SetDamageMultiplier(float damageMultiplier) { _currentDamageMultiplier = damageMultiplier; }
void CombatMove::SetHitParticle(Engine::Ref<Engine::Template> hitParticleTemplate) {
  _currentHitParticleTemplate = hitParticleTemplate;
}
void CombatMove::SetHitReactionAnimation(Engine::Ref<AnimationComponent> animationComponent) {
  _currentHitReactionAnimation = animationComponent;
}
void CombatMove::OnAnimationStarted() {}
void CombatMove::OnAnimationEnded() {}
void CombatMove::OnHitPointHit(Engine::Vector3, CombatHitRecievedPoint*) {}
void CombatMove::StopListeningToHitPoints() {}

}  // namespace Game::Scripts
