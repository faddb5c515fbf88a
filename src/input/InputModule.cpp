/*
 * Binds the three touch-input component types to string names in the shared type registry, which
 * has to happen before anything looks them up by name.
 */
#include "input/InputModule.h"

#include "input/GlobalTouchController.h"
#include "input/InputSystem.h"
#include "input/UserTouchInput.h"
#include "platform/content/TypeRegistry.h"

namespace Project::Input {

void RegisterInputModule() {
  using Engine::TypeRegistry;
  TypeRegistry::RegisterComponent<InputSystem>("InputSystem");
  TypeRegistry::RegisterComponent<Module::UserInput::UserTouchInput>("UserTouchInput");
  TypeRegistry::RegisterComponent<com::brenhal::gameplay::service::GlobalTouchController>("GlobalTouchController");
}

}  // namespace Project::Input
