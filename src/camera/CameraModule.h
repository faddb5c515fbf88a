#pragma once
// The camera module's entry point: registers its component types, adds the container's
// start-up hook ("VirtualCameraContainer", at VirtualCameraContainer::kStartupOrder) and a
// shutdown hook that forgets the default camera at the end of a run.
// Call once before the runtime boots; calling again is harmless.
namespace Project::Camera {

void RegisterModule();

}  // namespace Project::Camera
