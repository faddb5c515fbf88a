/*
 * Registers the demo's one component, ToolkitDemoController, with the type registry under its
 * class name.
 */
#include "services/game/ServicesGameModule.h"

#include "platform/content/TypeRegistry.h"
#include "services/game/ToolkitDemoController.h"

namespace Game::Scripts {

void RegisterServicesGameModule() {
  Engine::TypeRegistry::RegisterComponent<ToolkitDemoController>("ToolkitDemoController");
}

}  // namespace Game::Scripts
