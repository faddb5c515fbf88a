/*
 * Keeps the camera lists and runs the camera phase over them. Brains and virtual cameras add and
 * remove themselves as they are enabled and disabled, and the lists stay in the order of adding.
 * Update computes each virtual camera's pose, picks one live camera and hands that same one to
 * every brain.
 */
#include "platform/camera/CameraSystem.h"

#include <algorithm>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/context/Context.h"
#include "platform/object/GameObject.h"

namespace Engine {
namespace {
template <typename T>
void Remove(std::vector<Ref<T>>& list, T* item) {
  // Dead handles go out along with the item, so a removal also clears entries whose component was
  // destroyed.
  std::erase_if(list, [item](const Ref<T>& r) { return !r || r.get() == item; });
}
template <typename T>
std::vector<T*> Live(const std::vector<Ref<T>>& list) {
  std::vector<T*> out;
  for (auto& r : list)
    if (T* t = r.get()) out.push_back(t);
  return out;
}
}  // namespace

CameraSystem* CameraSystem::Current() {
  Context* c = Context::Current();
  return c ? c->cameras : nullptr;
}

void CameraSystem::AddCamera(Camera* camera) { cameras_.emplace_back(camera); }
void CameraSystem::RemoveCamera(Camera* camera) { Remove(cameras_, camera); }
void CameraSystem::AddBrain(CameraBrain* brain) { brains_.emplace_back(brain); }
void CameraSystem::RemoveBrain(CameraBrain* brain) { Remove(brains_, brain); }

void CameraSystem::AddVirtualCamera(VirtualCamera* camera) {
  // Enabling again gives a new, higher number, which is how the last one enabled wins a tie.
  camera->activationSequence_ = nextActivation_++;
  virtualCameras_.emplace_back(camera);
}

void CameraSystem::RemoveVirtualCamera(VirtualCamera* camera) { Remove(virtualCameras_, camera); }

Camera* CameraSystem::MainCamera() const {
  for (auto& r : cameras_)
    if (Camera* c = r.get(); c && c->CompareTag(Camera::kMainCameraTag)) return c;
  return nullptr;
}

std::vector<Camera*> CameraSystem::Cameras() const { return Live(cameras_); }
std::vector<VirtualCamera*> CameraSystem::VirtualCameras() const { return Live(virtualCameras_); }

VirtualCamera* CameraSystem::LiveVirtualCamera() const {
  VirtualCamera* best = nullptr;
  for (auto& r : virtualCameras_) {
    VirtualCamera* v = r.get();
    if (!v) continue;
    // With (priority, sequence) of (10, 3), (20, 1) and (20, 4) the third wins: 20 beats 10, then
    // 4 beats 1.
    if (!best || v->priority() > best->priority() ||
        (v->priority() == best->priority() && v->activationSequence() > best->activationSequence()))
      best = v;
  }
  return best;
}

void CameraSystem::Update(float dt) {
  // Poses are computed before the brains step, as Step reads the live camera's State; the other
  // order would show the last frame's pose.
  for (auto& r : virtualCameras_)
    if (VirtualCamera* v = r.get()) v->UpdateState(dt);
  VirtualCamera* live = LiveVirtualCamera();
  for (auto& r : brains_)
    if (CameraBrain* b = r.get()) b->Step(live, dt);
}

}  // namespace Engine
