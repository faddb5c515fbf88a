#include "combat/hit/CombatMove.h"

#include "platform/camera/Camera.h"
#include "platform/object/Transform.h"

namespace Game::Scripts {

void CombatMove::Awake() {
  _currentDamageMultiplier = _defaultDamageMultiplier;
  _currentHitParticleTemplate = _defaultHitParticleTemplate;
  _currentHitReactionAnimation = _defaultHitReactionAnimation;
}

void CombatMove::OnEnable() {
  GameBehaviour::OnEnable();
  AnimationComponent* animation = _animationComponent.get();
  if (!animation) return;
  listenedAnimation_ = animation;
  startedToken_ = animation->OnAnimationStartedEvent.AddListener([this] { OnAnimationStarted(); });
  endedToken_ = animation->OnAnimationEndedEvent.AddListener([this] { OnAnimationEnded(); });
}

void CombatMove::OnDisable() {
  GameBehaviour::OnDisable();
  if (AnimationComponent* animation = listenedAnimation_.get()) {
    animation->OnAnimationStartedEvent.RemoveListener(startedToken_);
    animation->OnAnimationEndedEvent.RemoveListener(endedToken_);
  }
  listenedAnimation_.reset();
}

void CombatMove::OnDestroy() {
  // A hit point outliving the move must not call into it; runs in progress leave their
  // listeners on the hit points until they end.
  while (!hitTokens_.empty()) StopListeningToHitPoints();
}

void CombatMove::SetDamageMultiplier(float damageMultiplier) { _currentDamageMultiplier = damageMultiplier; }

void CombatMove::SetHitParticle(Engine::Ref<Engine::Template> hitParticleTemplate) {
  _currentHitParticleTemplate = hitParticleTemplate;
}

void CombatMove::SetHitReactionAnimation(Engine::Ref<AnimationComponent> animationComponent) {
  _currentHitReactionAnimation = animationComponent;
}

void CombatMove::OnAnimationStarted() {
  // One set of listeners per start: two runs side by side report each hit twice, and each
  // end withdraws one set.
  std::vector<HitToken> set;
  for (const Engine::Ref<CombatHitPoint>& point : _listOfCombatHitPoint) {
    CombatHitPoint* hitPoint = point.get();
    if (!hitPoint) continue;
    set.push_back({point, hitPoint->OnHit.AddListener([this](Engine::Vector3 contactPoint, CombatHitRecievedPoint* received) {
                     OnHitPointHit(contactPoint, received);
                   })});
  }
  hitTokens_.push_back(std::move(set));
}

void CombatMove::OnAnimationEnded() {
  if (!hitTokens_.empty()) StopListeningToHitPoints();
}

void CombatMove::StopListeningToHitPoints() {
  for (HitToken& entry : hitTokens_.front())
    if (CombatHitPoint* hitPoint = entry.point.get()) hitPoint->OnHit.RemoveListener(entry.token);
  hitTokens_.erase(hitTokens_.begin());
}

void CombatMove::OnHitPointHit(Engine::Vector3 contactPoint, CombatHitRecievedPoint* receivedPoint) {
  if (Engine::Template* particle = _currentHitParticleTemplate.get()) {
    // The direction to the camera read as Euler degrees: a turn of a degree at most, which
    // keeps the particle upright while varying it a little with the view.
    Engine::Vector3 toCamera{0, 0, 0};
    if (Engine::Camera* camera = Engine::Camera::main())
      toCamera = (camera->transform()->position() - contactPoint).normalized();
    Engine::Instantiate(particle, contactPoint, Engine::Quaternion::Euler(toCamera));
  }
  OnHitEvent.Invoke(contactPoint, receivedPoint, _currentHitReactionAnimation.get(), _currentDamageMultiplier);
}

}  // namespace Game::Scripts
