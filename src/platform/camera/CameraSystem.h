#pragma once
// The cameras of one run (a service of the engine context): the enabled cameras, virtual
// cameras and brains, each listed while enabled. Once a frame, in the camera phase after
// the after-update hooks, Update moves every virtual camera and then lets every brain place
// its camera. Its lists hold handles, so a component destroyed without being disabled is
// skipped. Nothing it calls back can enable or disable a camera, so the lists do not
// change during Update. Main thread only.
#include <cstdint>
#include <vector>

#include "platform/object/Object.h"

namespace Engine {

class Camera;
class CameraBrain;
class VirtualCamera;

class CameraSystem {
 public:
  // The current context's camera system, or null.
  static CameraSystem* Current();

  void AddCamera(Camera* camera);
  void RemoveCamera(Camera* camera);
  void AddVirtualCamera(VirtualCamera* camera);
  void RemoveVirtualCamera(VirtualCamera* camera);
  void AddBrain(CameraBrain* brain);
  void RemoveBrain(CameraBrain* brain);

  // See Camera::main and Camera::allCameras.
  Camera* MainCamera() const;
  std::vector<Camera*> Cameras() const;
  // The enabled virtual camera of highest priority (ties: the one enabled last), or null.
  VirtualCamera* LiveVirtualCamera() const;
  std::vector<VirtualCamera*> VirtualCameras() const;

  // The camera phase of one frame that advanced game time by dt.
  void Update(float dt);

 private:
  std::vector<Ref<Camera>> cameras_;
  std::vector<Ref<VirtualCamera>> virtualCameras_;
  std::vector<Ref<CameraBrain>> brains_;
  std::uint64_t nextActivation_ = 1;
};

}  // namespace Engine
