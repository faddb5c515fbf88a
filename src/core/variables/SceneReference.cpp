/*
 * Resolves a scene name and starts loads by the shared reference rule. A load goes either to the
 * variable, which brings its own settings, or straight to the transition controller with the
 * constant name.
 */
#include "core/variables/SceneReference.h"

#include <utility>

#include "core/variables/ReferenceRule.h"
#include "core/scenes/SceneTransitionController.h"

namespace com::brenhal::core {

SceneReference::SceneReference(std::string name) : sceneName(std::move(name)) {}

// Returns a copy, so the result stays valid if the variable is later changed or unloaded.
std::string SceneReference::SceneName() const {
  if (const SceneVariable* variable = ReferenceRule::VariableToRead(UseConstant, Variable, "SceneReference"))
    return variable->SceneName();
  return sceneName;
}

void SceneReference::LoadScene(std::function<void(float)> OnUpdatingProgression, std::function<void()> OnSceneLoaded,
                               float animationSpeedForLoadingBar, float initalDelayToInvokeOnSceneLoaded) const {
  // Resolved once per load, so a missing variable is warned about once, not again for the name.
  if (const SceneVariable* variable = ReferenceRule::VariableToRead(UseConstant, Variable, "SceneReference")) {
    variable->LoadScene(std::move(OnUpdatingProgression), std::move(OnSceneLoaded), initalDelayToInvokeOnSceneLoaded);
    // The callbacks have been moved away by now; going on would request a second load with
    // moved-from callbacks.
    return;
  }
  // Without a variable the constant name is the only scene there is to load.
  SceneTransitionController::LoadScene(sceneName, std::move(OnUpdatingProgression), std::move(OnSceneLoaded),
                                       animationSpeedForLoadingBar, initalDelayToInvokeOnSceneLoaded,
                                       Engine::LoadSceneMode::Single);
}

}  // namespace com::brenhal::core
