#include "combat/CombatModule.h"

#include "platform/content/TypeRegistry.h"

namespace Game::Scripts {

void RegisterCombatModule() {}

}  // namespace Game::Scripts
