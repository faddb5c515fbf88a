#pragma once
// One enemy of the level: bundles its stickman, its fighting stance (shown when the player
// arrives) and its fighting loop. The level's AIController lists these in fighting order.
#include "flow/GameBehaviour.h"

namespace Game::Scripts {

class AnimationComponent;
class AutoCombatController;
class Stickman;

class AI : public GameBehaviour {
 public:
  Stickman* StickmanReference() const { return _stickman.get(); }
  Game::Scripts::AutoCombatController* AutoCombatController() const { return _autoCombatController.get(); }
  AnimationComponent* FightingIdleAnimation() const { return _fightingIdleAnimation.get(); }

  Engine::Ref<Stickman> _stickman;
  Engine::Ref<Game::Scripts::AutoCombatController> _autoCombatController;
  Engine::Ref<AnimationComponent> _fightingIdleAnimation;

  template <class D>
  static void Describe(D& d) {
    d.Field("_stickman", &AI::_stickman);
    d.Field("_autoCombatController", &AI::_autoCombatController);
    d.Field("_fightingIdleAnimation", &AI::_fightingIdleAnimation);
  }
};

}  // namespace Game::Scripts
