/*
 * Runs a scene change as a coroutine: LoadScene admits one request at a time, then the routine
 * eases a bar toward the load's progress, lets the scene activate, waits and calls back. The
 * running flag and the transition counter are shared between calls. An owner object in the
 * routine's frame clears the flag only while its number is still the current one. Reset raises the
 * counter, which cuts a surviving routine off from the flag.
 */
#include "core/scenes/SceneTransitionController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>

#include "platform/log/Log.h"
#include "platform/routine/RoutineScheduler.h"

namespace com::brenhal::core {

namespace {

bool s_running = false;
// Names the transition that owns the flag, so a stale routine never clears a newer one's.
std::uint64_t s_transition = 0;

// Owned by the routine's frame: clears the flag when the routine ends or is destroyed while
// waiting, so the flag cannot outlive its transition.
struct RunningFlagOwner {
  std::uint64_t transition;
  explicit RunningFlagOwner(std::uint64_t id) : transition(id) {}
  RunningFlagOwner(const RunningFlagOwner&) = delete;
  RunningFlagOwner& operator=(const RunningFlagOwner&) = delete;
  ~RunningFlagOwner() {
    // If transition 4 is reset the counter becomes 5, and the next LoadScene makes it 6. When
    // routine 4 finally ends, 6 differs from 4 and the newer transition keeps its flag.
    if (s_transition == transition) s_running = false;
  }
};

float SmoothingShare(float speed) {
  // A share of 0 would never move the bar, so the loop below would never end.
  if (!(speed > 0.0f)) return 1.0f;
  return speed > 1.0f ? 1.0f : speed;
}

// Whole milliseconds, rounded toward zero: 0.25 s gives 250, while 0.0005 s gives 0 and so no
// wait.
double DelayMilliseconds(float seconds) {
  const double ms = std::trunc(static_cast<double>(seconds) * 1000.0);
  return ms > 0.0 ? ms : 0.0;
}

void ReportFailure(const std::string& sceneName) {
  Engine::Log::Error("Scene transition failed : the scene '" + sceneName + "' could not be loaded");
}

// The name and callbacks are taken by value so that they live in the coroutine frame; references
// to LoadScene's arguments could dangle after the first wait.
Engine::Routine ControllerForLoadingScene(std::string sceneName, std::function<void(float)> OnUpdatingProgression,
                                          std::function<void()> OnSceneLoaded, float animationSpeedForLoadingBar,
                                          float initalDelayToInvokeOnSceneLoaded, Engine::LoadSceneMode loadSceneMode,
                                          std::uint64_t transition) {
  RunningFlagOwner flag(transition);
  constexpr float ready = SceneTransitionController::LOAD_READY_PERCENTAGE;
  const float speed = SmoothingShare(animationSpeedForLoadingBar);
  float progress = 0.0f;
  std::shared_ptr<Engine::AsyncOperation> operation = Engine::SceneManager::LoadSceneAsync(sceneName, loadSceneMode);
  operation->allowSceneActivation = false;

  while (progress <= 0.99f) {
    if (operation->failed()) {
      ReportFailure(sceneName);
      co_return;
    }
    const float loaded = operation->progress();
    const float target = std::min(std::max(loaded, 0.0f), ready) / ready;
    // With the load ready and a speed of 0.5 the bar goes 0.5, 0.75, 0.875 and so on, and passes
    // 0.99 on the seventh step.
    progress = progress + (target - progress) * speed;
    if (OnUpdatingProgression) OnUpdatingProgression(progress);
    co_await Engine::Milliseconds{1};
  }
  if (OnUpdatingProgression) OnUpdatingProgression(1.0f);

  // The bar can pass 0.99 slightly before the load is ready: a progress of 0.895 already gives a
  // target of about 0.994.
  while (operation->progress() < ready) {
    if (operation->failed()) {
      ReportFailure(sceneName);
      co_return;
    }
    co_await Engine::Milliseconds{33};
  }
  operation->allowSceneActivation = true;
  co_await Engine::Milliseconds{33};

  const double delay = DelayMilliseconds(initalDelayToInvokeOnSceneLoaded);
  if (delay > 0.0) co_await Engine::Milliseconds{delay};

  // The flag is still set during this call, so a LoadScene made from inside the callback is
  // refused.
  if (OnSceneLoaded) OnSceneLoaded();
}

}  // namespace

bool SceneTransitionController::IsSceneLoadOperationRunning() { return s_running; }

void SceneTransitionController::LoadScene(const std::string& sceneName,
                                          std::function<void(float)> OnUpdatingProgression,
                                          std::function<void()> OnSceneLoaded, float animationSpeedForLoadingBar,
                                          float initalDelayToInvokeOnSceneLoaded, Engine::LoadSceneMode loadSceneMode) {
  if (s_running) {
    Engine::Log::Error("Scene transition already running. Failed to take the request on new loaded scene : " +
                       sceneName);
    return;
  }
  // Checked before the flag is raised, because without a routine nothing but Reset would lower it
  // again.
  Engine::RoutineScheduler* scheduler = Engine::RoutineScheduler::Current();
  if (!scheduler) {
    Engine::Log::Error("Scene transition to '" + sceneName + "' cannot start: there is no running world");
    return;
  }
  s_running = true;
  const std::uint64_t transition = ++s_transition;
  scheduler->Start(ControllerForLoadingScene(sceneName, std::move(OnUpdatingProgression), std::move(OnSceneLoaded),
                                             animationSpeedForLoadingBar, initalDelayToInvokeOnSceneLoaded,
                                             loadSceneMode, transition),
                   nullptr);
}

void SceneTransitionController::Reset() {
  s_running = false;
  ++s_transition;
}

}  // namespace com::brenhal::core
