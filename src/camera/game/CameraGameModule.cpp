/*
 * Ties the listener component to the string by which the type registry knows it.
 */
#include "camera/game/CameraGameModule.h"

#include "camera/game/AnimationComponentListenerForVirtualCamera.h"
#include "platform/content/TypeRegistry.h"

namespace Game::Scripts {

void RegisterCameraGameModule() {
  Engine::TypeRegistry::RegisterComponent<AnimationComponentListenerForVirtualCamera>(
      "AnimationComponentListenerForVirtualCamera");
}

}  // namespace Game::Scripts
