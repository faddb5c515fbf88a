/*
 * Builds the container from its resource at start-up, then keeps two parallel camera lists, a
 * registration threshold and the reference to the live camera. Registering a camera can make it
 * live by beating the threshold, while a switch renumbers the whole list. Scene events refresh the
 * camera brain and lower the threshold. A shake works on whichever camera is live when it starts,
 * so it depends on an earlier registration or switch.
 */
#include "camera/VirtualCameraContainer.h"

#include <string>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraNoise.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/content/ContentDatabase.h"
#include "platform/content/Template.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/Tweens.h"

namespace Project::Camera {
namespace {

// The container's _isEnabled as the resource sets it, read before anything is made: a
// disabled container must not exist even for a moment (its creation would claim Instance).
// Null when the resource carries no container.
const Engine::Json* FindContainer(const Engine::Template& tpl) {
  const Engine::Json& root = tpl.root();
  if (!root.is_object()) return nullptr;
  auto components = root.find("components");
  if (components == root.end() || !components->is_array()) return nullptr;
  for (const auto& c : *components)
    if (c.is_object() && c.value("type", std::string()) == VirtualCameraContainer::kSingletonName) return &c;
  return nullptr;
}

// A missing or non-boolean field counts as disabled, which matches the member's own default.
bool ReadIsEnabled(const Engine::Json& component) {
  auto fields = component.find("fields");
  if (fields == component.end() || !fields->is_object()) return false;
  auto value = fields->find("_isEnabled");
  return value != fields->end() && value->is_boolean() && value->get<bool>();
}

}  // namespace

void VirtualCameraContainer::OnGameStart() {
  if (Instance) return;
  auto* tpl = Engine::Resources::Load<Engine::Template>(kResourceName);
  if (!tpl) {
    Engine::Log::Error(
        "VirtualCameraContainer : the resource \"VirtualCameraContainer\" could not be loaded; cameras will not switch "
        "or shake");
    return;
  }
  const Engine::Json* component = FindContainer(*tpl);
  if (!component) {
    Engine::Log::Error("VirtualCameraContainer : the resource \"VirtualCameraContainer\" has no VirtualCameraContainer");
    return;
  }
  if (!ReadIsEnabled(*component)) return;
  Engine::Instantiate(tpl);
}

void VirtualCameraContainer::Awake() {
  // An instance that fails the claim must not subscribe; its tokens stay 0, so Unsubscribe has
  // nothing to remove for it.
  if (!ClaimInstance()) return;
  _sceneLoadedToken = Engine::SceneManager::sceneLoaded().Add(
      [this](Engine::Scene* scene, Engine::LoadSceneMode) { OnSceneLoaded(scene); });
  _sceneUnloadedToken =
      Engine::SceneManager::sceneUnloaded().Add([this](Engine::Scene* scene) { OnSceneUnloaded(scene); });
}

void VirtualCameraContainer::OnDestroy() {
  // Both handlers capture this, so they have to be removed before the object goes.
  Unsubscribe();
  _screenShakeTween.Kill(false);
  SingletonBehaviour::OnDestroy();
}

void VirtualCameraContainer::Unsubscribe() {
  if (_sceneLoadedToken) Engine::SceneManager::sceneLoaded().Remove(_sceneLoadedToken);
  if (_sceneUnloadedToken) Engine::SceneManager::sceneUnloaded().Remove(_sceneUnloadedToken);
  // Zero means not subscribed, which makes a second call harmless.
  _sceneLoadedToken = _sceneUnloadedToken = 0;
}

void VirtualCameraContainer::OnSceneLoaded(Engine::Scene*) {
  Engine::Camera* main = Engine::Camera::main();
  // Looked up again for each loaded scene. Without a main camera it is null, and switches then
  // change priorities but set no blend.
  _cameraBrain = main ? main->GetComponent<Engine::CameraBrain>() : nullptr;
}

void VirtualCameraContainer::OnSceneUnloaded(Engine::Scene*) {
  // Registrations may have raised the threshold, say to 1010, and a camera of priority 10 in the
  // next scene could not beat that.
  _virtualCameraPriority = kVirtualCameraPriorityAfterSceneUnload;
}

int VirtualCameraContainer::IndexOf(const Engine::VirtualCamera* virtualCamera) const {
  // A listed reference whose camera is gone also yields null, so a null argument would otherwise
  // match it.
  if (!virtualCamera) return -1;
  for (std::size_t i = 0; i < _listOfVirtualCamera.size(); ++i)
    if (_listOfVirtualCamera[i].get() == virtualCamera) return static_cast<int>(i);
  return -1;
}

bool VirtualCameraContainer::AddVirtualCamera(Engine::VirtualCamera* virtualCamera) {
  if (!virtualCamera || IndexOf(virtualCamera) >= 0) return false;
  // With the threshold at -100000, a camera of priority 10 goes live and both it and the threshold
  // become 1010. A second one of priority 20 does not exceed 1010 and is only listed.
  if (virtualCamera->priority() > _virtualCameraPriority) {
    _activeVirtualCamera = virtualCamera;
    _virtualCameraPriority = virtualCamera->priority() + kPriorityStep;
    virtualCamera->set_priority(_virtualCameraPriority);
  }
  // The two lists grow and shrink together, so one index means the same camera in both.
  _listOfVirtualCamera.emplace_back(virtualCamera);
  _listOfDefaultVirtualCamera.emplace_back(virtualCamera);
  return true;
}

bool VirtualCameraContainer::RemoveVirtualCamera(Engine::VirtualCamera* virtualCamera) {
  const int index = IndexOf(virtualCamera);
  if (index < 0) return false;
  // Later cameras move down by one, so an index kept from before a removal may now name another
  // camera.
  _listOfVirtualCamera.erase(_listOfVirtualCamera.begin() + index);
  _listOfDefaultVirtualCamera.erase(_listOfDefaultVirtualCamera.begin() + index);
  return true;
}

bool VirtualCameraContainer::CheckIndex(int virtualCameraIndex) const {
  const auto count = static_cast<int>(_listOfVirtualCamera.size());
  if (virtualCameraIndex >= 0 && virtualCameraIndex < count) return true;
  Engine::Log::Error("Invalid Virtual Camera Index = " + std::to_string(virtualCameraIndex) +
                     ". NumberOfVirtualCamera = " + std::to_string(count));
  return false;
}

void VirtualCameraContainer::SwitchCamera(Engine::VirtualCamera* virtualCamera, Engine::CameraBlendStyle blendStyle,
                                          float blendDuration) {
  // An unlisted camera is dropped silently here, whereas a bad index passed to the other overload
  // is logged.
  const int index = IndexOf(virtualCamera);
  if (index >= 0) SwitchCamera(index, blendStyle, blendDuration);
}

void VirtualCameraContainer::SwitchCamera(int virtualCameraIndex, Engine::CameraBlendStyle blendStyle,
                                          float blendDuration) {
  if (!CheckIndex(virtualCameraIndex)) return;
  const auto count = static_cast<int>(_listOfVirtualCamera.size());
  // With three cameras and index 1, the priorities become 0, 1003 and 2. The registration
  // threshold is left as it was.
  for (int i = 0; i < count; ++i) {
    Engine::VirtualCamera* camera = _listOfVirtualCamera[static_cast<std::size_t>(i)].get();
    if (i != virtualCameraIndex) {
      // A camera that is gone is skipped but still takes up its index.
      if (camera) camera->set_priority(i);
      continue;
    }
    if (camera) camera->set_priority(count + kPriorityStep);
    if (Engine::CameraBrain* brain = _cameraBrain.get()) brain->set_defaultBlend({blendStyle, blendDuration});
    _activeVirtualCamera = camera;
  }
}

void VirtualCameraContainer::ResetCamera(Engine::VirtualCamera* virtualCamera) {
  const int index = IndexOf(virtualCamera);
  if (index >= 0) ResetCamera(index);
}

void VirtualCameraContainer::ResetCamera(int virtualCameraIndex) {
  if (!CheckIndex(virtualCameraIndex)) return;
  const auto i = static_cast<std::size_t>(virtualCameraIndex);
  _listOfVirtualCamera[i] = _listOfDefaultVirtualCamera[i];
}

void VirtualCameraContainer::ScreenShake(float intensity, float duration) {
  // The live camera may have changed since the last shake began, so the gain is cleared on the
  // camera that was shaken, not on the current one.
  if (_screenShakeTween.IsPlaying()) {
    _screenShakeTween.Kill(false);
    if (Engine::VirtualCamera* shaken = _virtualCameraWithScreenShake.get())
      if (Engine::CameraNoise* noise = shaken->noise()) noise->set_amplitudeGain(0);
  }
  // Remembered for the whole shake: a switch made meanwhile does not carry the shake over to the
  // new camera.
  _virtualCameraWithScreenShake = _activeVirtualCamera;
  Engine::VirtualCamera* shaken = _virtualCameraWithScreenShake.get();
  Engine::CameraNoise* noise = shaken ? shaken->noise() : nullptr;
  if (!noise) {
    // Every camera that can be live is set up with a noise module; one without is a
    // mistake of the scene, reported and left unshaken.
    Engine::Log::Warning(shaken ? "VirtualCameraContainer : the virtual camera '" + shaken->gameObject()->name() +
                                      "' has no CameraNoise; the screen is not shaken"
                                : std::string("VirtualCameraContainer : there is no active virtual camera to shake"));
    return;
  }
  noise->set_amplitudeGain(intensity);
  // The callback holds its own reference, so it still means this camera if the member is
  // reassigned, and does nothing if the camera is gone.
  Engine::Ref<Engine::VirtualCamera> target = _virtualCameraWithScreenShake;
  _screenShakeTween = Engine::Tweens::To(0.0f, 1.0f, duration, [target](float value) {
                        // The tween serves only as a timer. For a 0.25 s shake the value is 0.5
                        // halfway and is ignored; the gain is cleared when exactly 1 arrives.
                        if (value != 1.0f) return;
                        if (Engine::VirtualCamera* camera = target.get())
                          if (Engine::CameraNoise* n = camera->noise()) n->set_amplitudeGain(0);
                      })
                          .SetEase(Engine::Ease::Linear)
                          .SetTarget(this);
}

}  // namespace Project::Camera
