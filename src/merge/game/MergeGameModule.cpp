#include "merge/game/MergeGameModule.h"

#include "platform/content/TypeRegistry.h"

namespace Game::Scripts {

void RegisterMergeGameModule() {}

}  // namespace Game::Scripts
