#pragma once
// The enemy stickman of the game: the base life cycle with nothing added; what it does in a
// fight lives in its AI and AutoCombatController on the same object.
#include "combat/stickman/Stickman.h"

namespace Game::Scripts {

class MeleStickman : public Stickman {
 public:
  template <class D>
  static void Describe(D& d) {
    Stickman::Describe(d);
  }

 protected:
  void OnResurrected() override;
  void OnDied() override;
  void OnHit(float from, float to) override;
  void OnHealed(float from, float to) override;
};

}  // namespace Game::Scripts
