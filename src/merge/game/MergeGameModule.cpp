#include "merge/game/MergeGameModule.h"

#include "merge/game/TutorialModule.h"
#include "platform/content/TypeRegistry.h"

namespace Game::Scripts {

void RegisterMergeGameModule() {
  RegisterTutorialModule();
}

}  // namespace Game::Scripts
