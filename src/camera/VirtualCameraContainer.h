#pragma once
// The run-long singleton that decides which virtual camera of the loaded scene is live, by
// rewriting priorities, sets the main camera's blend for each switch, and shakes the live
// camera by raising its noise module's amplitude gain for a while. Its start-up hook makes
// it from the resource "VirtualCameraContainer" when that resource's _isEnabled is set;
// otherwise no container exists and Instance stays empty. Cameras register themselves
// through VirtualCameraBehaviour as they are enabled and disabled. Main thread only.
#include <vector>

#include "platform/camera/CameraBlend.h"
#include "platform/event/Event.h"
#include "platform/object/SingletonBehaviour.h"
#include "platform/tween/Tween.h"

namespace Engine {
class CameraBrain;
class Scene;
class VirtualCamera;
enum class LoadSceneMode;
}  // namespace Engine

namespace Project::Camera {

class VirtualCameraContainer : public Engine::SingletonBehaviour<VirtualCameraContainer> {
 public:
  static constexpr const char* kSingletonName = "VirtualCameraContainer";
  static constexpr const char* kResourceName = "VirtualCameraContainer";
  // The fifth start-up hook: after the scheduler, the central delay, the game manager (30)
  // and the evolution manager.
  static constexpr int kStartupOrder = 50;
  // The threshold a camera registering must exceed to become live: at start, and after
  // each scene unload.
  static constexpr int kInitialVirtualCameraPriority = -100000;
  static constexpr int kVirtualCameraPriorityAfterSceneUnload = -10000;
  // Lifted above a newly live camera's priority, and added to the count of cameras for the
  // camera a switch makes live.
  static constexpr int kPriorityStep = 1000;

  // Start-up hook: runs once, before the first scene is loaded.
  static void OnGameStart();

  int ExecutionOrder() const override { return -10000; }

  bool IsEnabled() const { return _isEnabled; }
  // The camera this container made live last, or null.
  Engine::VirtualCamera* ActiveVirtualCamera() const { return _activeVirtualCamera.get(); }

  // False for a missing or already registered camera.
  bool AddVirtualCamera(Engine::VirtualCamera* virtualCamera);
  // False for a missing or unregistered camera. The live camera and priorities stay.
  bool RemoveVirtualCamera(Engine::VirtualCamera* virtualCamera);
  // Does nothing for an unregistered (or missing) camera.
  void SwitchCamera(Engine::VirtualCamera* virtualCamera,
                    Engine::CameraBlendStyle blendStyle = Engine::CameraBlendStyle::EaseInOut,
                    float blendDuration = 0.5f);
  // Makes the camera at the index outrank the others (they take their indices as
  // priorities) and sets the blend for it; an index out of the list is logged and ignored.
  void SwitchCamera(int virtualCameraIndex, Engine::CameraBlendStyle blendStyle = Engine::CameraBlendStyle::EaseInOut,
                    float blendDuration = 0.5f);
  void ResetCamera(Engine::VirtualCamera* virtualCamera);
  void ResetCamera(int virtualCameraIndex);
  // Holds the live camera's amplitude gain at intensity for duration seconds of game time,
  // then sets it to 0; a shake started while one runs replaces it.
  void ScreenShake(float intensity = 1.0f, float duration = 0.25f);

  // What the container holds, for inspection.
  const std::vector<Engine::Ref<Engine::VirtualCamera>>& ListOfVirtualCamera() const { return _listOfVirtualCamera; }
  const std::vector<Engine::Ref<Engine::VirtualCamera>>& ListOfDefaultVirtualCamera() const {
    return _listOfDefaultVirtualCamera;
  }
  Engine::CameraBrain* CameraBrain() const { return _cameraBrain.get(); }
  int VirtualCameraPriority() const { return _virtualCameraPriority; }
  bool IsShaking() const { return _screenShakeTween.IsPlaying(); }
  Engine::VirtualCamera* VirtualCameraWithScreenShake() const { return _virtualCameraWithScreenShake.get(); }

  // Content: whether the start-up hook makes the container at all.
  bool _isEnabled = false;

  template <class D>
  static void Describe(D& d) {
    d.Field("_isEnabled", &VirtualCameraContainer::_isEnabled);
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  int IndexOf(const Engine::VirtualCamera* virtualCamera) const;
  bool CheckIndex(int virtualCameraIndex) const;
  void OnSceneLoaded(Engine::Scene* scene);
  void OnSceneUnloaded(Engine::Scene* scene);
  void Unsubscribe();

  Engine::Ref<Engine::VirtualCamera> _activeVirtualCamera;
  std::vector<Engine::Ref<Engine::VirtualCamera>> _listOfVirtualCamera;
  std::vector<Engine::Ref<Engine::VirtualCamera>> _listOfDefaultVirtualCamera;
  Engine::Ref<Engine::CameraBrain> _cameraBrain;
  int _virtualCameraPriority = kInitialVirtualCameraPriority;
  Engine::Tween _screenShakeTween;
  Engine::Ref<Engine::VirtualCamera> _virtualCameraWithScreenShake;
  Engine::EventToken _sceneLoadedToken = 0;
  Engine::EventToken _sceneUnloadedToken = 0;
};

}  // namespace Project::Camera
