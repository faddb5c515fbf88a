/*
 * Passes a load request on to the transition controller, filled in with the scene name, speed and
 * mode stored in this asset.
 */
#include "core/variables/SceneVariable.h"

#include <utility>

#include "core/scenes/SceneTransitionController.h"

namespace com::brenhal::core {

void SceneVariable::LoadScene(std::function<void(float)> OnUpdatingProgression, std::function<void()> OnSceneLoaded,
                              float initalDelayToInvokeOnSceneLoaded) const {
  // The speed is resolved here, at the start; a later change to a shared speed variable does not
  // alter the number passed on.
  SceneTransitionController::LoadScene(sceneName, std::move(OnUpdatingProgression), std::move(OnSceneLoaded),
                                       animationSpeedForLoadingBar.Value(), initalDelayToInvokeOnSceneLoaded,
                                       loadSceneMode);
}

}  // namespace com::brenhal::core
