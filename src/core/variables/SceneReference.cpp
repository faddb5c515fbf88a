#include "core/variables/SceneReference.h"

#include <utility>

#include "core/variables/ReferenceWarnings.h"
#include "core/scenes/SceneTransitionController.h"

namespace com::brenhal::core {

SceneReference::SceneReference(std::string name) : sceneName(std::move(name)) {}

std::string SceneReference::SceneName() const {
  if (UseConstant) return sceneName;
  if (const SceneVariable* variable = Variable.get()) return variable->SceneName();
  ReferenceWarnings::VariableNotAssigned("SceneReference");
  return sceneName;
}

void SceneReference::LoadScene(std::function<void(float)> OnUpdatingProgression, std::function<void()> OnSceneLoaded,
                               float animationSpeedForLoadingBar, float initalDelayToInvokeOnSceneLoaded) const {
  if (!UseConstant) {
    if (const SceneVariable* variable = Variable.get()) {
      variable->LoadScene(std::move(OnUpdatingProgression), std::move(OnSceneLoaded), initalDelayToInvokeOnSceneLoaded);
      return;
    }
  }
  // SceneName() carries the warning for a missing variable; the constant name is then the
  // only scene there is to load.
  SceneTransitionController::LoadScene(SceneName(), std::move(OnUpdatingProgression), std::move(OnSceneLoaded),
                                       animationSpeedForLoadingBar, initalDelayToInvokeOnSceneLoaded,
                                       Engine::LoadSceneMode::Single);
}

}  // namespace com::brenhal::core
