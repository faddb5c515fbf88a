#pragma once
// Loads one scene at a time in the background, reporting a smoothed progress value for a
// loading bar, then activates the scene, waits an optional delay and calls back. Static;
// its routine runs free-standing on the current routine scheduler, so it survives the scene
// load it performs. Main thread only; callbacks run on the main thread.
//
// Choices where the obvious reading would hang or crash:
//  - a loading-bar speed of 0 or below (or NaN) follows the load exactly, as speed 1 does;
//    speeds above 1 are clamped to 1;
//  - a negative or NaN delay waits nothing; a delay of 0 adds no wait;
//  - a load that fails (a scene not in the build list, an unreadable scene file) logs
//    "Scene transition failed : the scene '<name>' could not be loaded", calls neither
//    callback and ends the transition;
//  - the running flag is cleared however the routine ends, also when it is stopped from
//    outside (the world torn down), and by Reset() at the end of a run.
#include <functional>
#include <string>

// Scene.h (under SceneManager.h) needs GameObject complete: its inline constructor owns
// GameObjects.
#include "platform/object/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace com::brenhal::core {

class SceneTransitionController {
 public:
  // The engine's load progress at which a scene held back from activation is fully loaded.
  static constexpr float LOAD_READY_PERCENTAGE = 0.9f;

  // True from an accepted LoadScene until its OnSceneLoaded has returned (or it failed).
  static bool IsSceneLoadOperationRunning();

  // Starts a transition and returns at once. While one runs, a request is refused with the
  // error line "Scene transition already running. Failed to take the request on new loaded
  // scene : <sceneName>" and dropped. OnUpdatingProgression receives the smoothed progress,
  // ending with exactly 1.0; animationSpeedForLoadingBar is the share (0..1) of the remaining
  // distance covered per step; initalDelayToInvokeOnSceneLoaded is in seconds. Both callbacks
  // may be empty.
  static void LoadScene(const std::string& sceneName, std::function<void(float)> OnUpdatingProgression,
                        std::function<void()> OnSceneLoaded, float animationSpeedForLoadingBar,
                        float initalDelayToInvokeOnSceneLoaded, Engine::LoadSceneMode loadSceneMode);

  // Forgets a running transition (end of a run). A routine still alive no longer owns the
  // flag afterwards.
  static void Reset();
};

}  // namespace com::brenhal::core
