/*
 * Adds the tutorial canvas and the pointer tracker to the type registry as components, each under
 * its own class name.
 */
#include "merge/game/TutorialModule.h"

#include "merge/game/InputTracker.h"
#include "merge/game/UICTutorialCanvas.h"
#include "platform/content/TypeRegistry.h"

namespace Game::Scripts {

void RegisterTutorialModule() {
  Engine::TypeRegistry::RegisterComponent<UICTutorialCanvas>("UICTutorialCanvas");
  Engine::TypeRegistry::RegisterComponent<InputTracker>("InputTracker");
}

}  // namespace Game::Scripts
