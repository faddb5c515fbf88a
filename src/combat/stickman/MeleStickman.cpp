#include "combat/stickman/MeleStickman.h"

namespace Game::Scripts {

// The enemy's fight lives in its AI; its life cycle needs nothing beyond the base.
void MeleStickman::OnResurrected() {}
void MeleStickman::OnDied() {}
void MeleStickman::OnHit(float, float) {}
void MeleStickman::OnHealed(float, float) {}

}  // namespace Game::Scripts
