#include "combat/stickman/Stickman.h"

namespace Game::Scripts {

bool Stickman::IsAlive() const { return false; }
void Stickman::Resurrect(OnDiedAction onDiedActionCallback) { OnDiedActionCallback = std::move(onDiedActionCallback); }
void Stickman::Die() {}
void Stickman::OnHealthDecreased(float, float) {}
void Stickman::OnHealthIncreased(float, float) {}
void Stickman::DisposeBody() {}

}  // namespace Game::Scripts
