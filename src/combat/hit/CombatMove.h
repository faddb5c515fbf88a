#pragma once
// One combat move of a stickman: while its own animation runs it listens to its hit points,
// and turns each reported hit into a hit particle at the contact point and an OnHitEvent
// carrying the body part hit, the reaction the opponent should play and the damage
// multiplier. The fighters' combat controllers are bound to OnHitEvent in content and apply
// the damage. Lives next to the move's AnimationComponent.
#include <vector>

#include "combat/animation/AnimationComponent.h"
#include "combat/hit/CombatHitPoint.h"
#include "flow/GameBehaviour.h"
#include "platform/content/CallList.h"
#include "platform/content/Template.h"
#include "platform/math/Vector.h"

namespace Game::Scripts {

class CombatHitRecievedPoint;

class CombatMove : public GameBehaviour {
 public:
  Engine::CallList<Engine::Vector3, CombatHitRecievedPoint*, AnimationComponent*, float> OnHitEvent;
  // Configuretion
  float _defaultDamageMultiplier = 1;
  Engine::Ref<Engine::Template> _defaultHitParticleTemplate;
  Engine::Ref<AnimationComponent> _defaultHitReactionAnimation;
  // External Reference
  Engine::Ref<AnimationComponent> _animationComponent;
  std::vector<Engine::Ref<CombatHitPoint>> _listOfCombatHitPoint;

  float _currentDamageMultiplier = 1;
  Engine::Ref<Engine::Template> _currentHitParticleTemplate;
  Engine::Ref<AnimationComponent> _currentHitReactionAnimation;

  template <class D>
  static void Describe(D& d) {
    d.Field("OnHitEvent", &CombatMove::OnHitEvent);
    d.Field("_defaultDamageMultiplier", &CombatMove::_defaultDamageMultiplier);
    d.Field("_defaultHitParticleTemplate", &CombatMove::_defaultHitParticleTemplate);
    d.Field("_defaultHitReactionAnimation", &CombatMove::_defaultHitReactionAnimation);
    d.Field("_animationComponent", &CombatMove::_animationComponent);
    d.Field("_listOfCombatHitPoint", &CombatMove::_listOfCombatHitPoint);
    d.Method("SetDamageMultiplier", &CombatMove::SetDamageMultiplier);
    d.Method("SetHitParticle", &CombatMove::SetHitParticle);
    d.Method("SetHitReactionAnimation", &CombatMove::SetHitReactionAnimation);
  }

  void SetDamageMultiplier(float damageMultiplier);
  void SetHitParticle(Engine::Ref<Engine::Template> hitParticleTemplate);
  void SetHitReactionAnimation(Engine::Ref<AnimationComponent> animationComponent);

  // Whether the move is listening to its hit points (its animation is running).
  bool IsListeningToHitPoints() const { return !hitTokens_.empty(); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnAnimationStarted();
  void OnAnimationEnded();
  void OnHitPointHit(Engine::Vector3 contactPoint, CombatHitRecievedPoint* receivedPoint);
  // Withdraws the oldest set of hit listeners.
  void StopListeningToHitPoints();

  struct HitToken {
    Engine::Ref<CombatHitPoint> point;
    Engine::EventToken token;
  };
  // One set per start of the animation not yet ended, oldest first.
  std::vector<std::vector<HitToken>> hitTokens_;
  Engine::Ref<AnimationComponent> listenedAnimation_;
  Engine::EventToken startedToken_{};
  Engine::EventToken endedToken_{};
};

}  // namespace Game::Scripts
