#pragma once
// A shared scene: its name, the loading-bar speed and the load mode used when it is loaded
// through the scene transition controller. Loaded once and shared for the run. Main thread
// only.
#include <functional>
#include <string>

#include "core/variables/FloatReference.h"
#include "platform/content/DataAsset.h"
// Scene.h (under SceneManager.h) needs GameObject complete: its inline constructor owns
// GameObjects.
#include "platform/object/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace com::brenhal::core {

class SceneVariable : public Engine::DataAsset {
 public:
  static constexpr const char* kDefaultAssetName = "SceneVariable";

  std::string sceneName;
  FloatReference animationSpeedForLoadingBar;
  Engine::LoadSceneMode loadSceneMode = Engine::LoadSceneMode::Single;

  const std::string& SceneName() const { return sceneName; }
  // Starts a transition to sceneName with this variable's own speed and mode (refused, with
  // an error line, while another transition runs).
  void LoadScene(std::function<void(float)> OnUpdatingProgression, std::function<void()> OnSceneLoaded,
                 float initalDelayToInvokeOnSceneLoaded) const;

  template <class D>
  static void Describe(D& d) {
    d.Field("sceneName", &SceneVariable::sceneName);
    d.Field("animationSpeedForLoadingBar", &SceneVariable::animationSpeedForLoadingBar);
    d.Field("loadSceneMode", &SceneVariable::loadSceneMode);
  }
};

}  // namespace com::brenhal::core
