#include "ui/game/UIGameModule.h"

#include "platform/content/TypeRegistry.h"

namespace Game::Scripts {

void RegisterUIGameModule() {}

}  // namespace Game::Scripts
