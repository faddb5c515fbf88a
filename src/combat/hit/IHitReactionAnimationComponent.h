#pragma once
// The role of a fighter's combat controller that plays a reaction when hit: the move that
// hits hands over the animation the fighter plays as its reaction to the next hit.
namespace Game::Scripts {

class AnimationComponent;

class IHitReactionAnimationComponent {
 public:
  virtual ~IHitReactionAnimationComponent() = default;
  virtual void SetHitReactionAnimation(AnimationComponent* animationComponent) = 0;
};

}  // namespace Game::Scripts
