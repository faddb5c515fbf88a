/*
 * Hands the engine three component types under fixed names and two static functions, which need no
 * container or behaviour to exist when they are called.
 */
#include "camera/CameraModule.h"

#include "camera/HardLookAtCamera.h"
#include "camera/VirtualCameraBehaviour.h"
#include "camera/VirtualCameraContainer.h"
#include "platform/app/StartupHooks.h"
#include "platform/content/TypeRegistry.h"

namespace Project::Camera {

void RegisterModule() {
  using Engine::TypeRegistry;
  TypeRegistry::RegisterComponent<VirtualCameraContainer>("VirtualCameraContainer");
  TypeRegistry::RegisterComponent<VirtualCameraBehaviour>("VirtualCameraBehaviour");
  TypeRegistry::RegisterComponent<HardLookAtCamera>("HardLookAtCamera");
  Engine::StartupHooks::Add(VirtualCameraContainer::kStartupOrder, "VirtualCameraContainer",
                            &VirtualCameraContainer::OnGameStart);
  // The default camera is held in a static, so it would otherwise outlast the run.
  Engine::StartupHooks::AddShutdown("Project.Camera", &VirtualCameraBehaviour::ResetDefaultCamera);
}

}  // namespace Project::Camera
