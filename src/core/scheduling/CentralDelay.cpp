/*
 * Runs timed callbacks as handlers called every frame: each delay subtracts the frame time,
 * reports the share remaining and fires its end callback once the time is used up. CentralDelay
 * holds shared ownership of the delays and drops finished ones in its own Update. On a scene
 * unload it cancels the delays marked for that and registers the running others again, since the
 * scheduler forgets its handlers then.
 */
#include "core/scheduling/CentralDelay.h"

#include <algorithm>
#include <utility>

#include "core/scheduling/BatchedUpdate.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"

namespace com::brenhal::core {

// ---- DelayInstance ----------------------------------------------------------------------

CentralDelay::DelayInstance::DelayInstance(float delay, bool cancelOnSceneLoad,
                                           std::function<void(float)> OnProgression,
                                           std::function<void()> OnDelayEnd) {
  Initialization(delay, cancelOnSceneLoad, std::move(OnProgression), std::move(OnDelayEnd));
}

CentralDelay::DelayInstance::DelayInstance(float delay, bool cancelOnSceneLoad, std::function<void()> OnDelayEnd) {
  Initialization(delay, cancelOnSceneLoad, {}, std::move(OnDelayEnd));
}

void CentralDelay::DelayInstance::Initialization(float delay, bool cancelOnSceneLoad,
                                                 std::function<void(float)> OnProgression,
                                                 std::function<void()> OnDelayEnd) {
  // Negative and NaN delays end at the first step, as a zero delay does.
  _delay = delay > 0.0f ? delay : 0.0f;
  _remainingDelay = _delay;
  CancelOnSceneLoad = cancelOnSceneLoad;
  _OnProgression = std::move(OnProgression);
  _OnDelayEnd = std::move(OnDelayEnd);
  BatchedUpdate* scheduler = BatchedUpdate::Instance.get();
  if (!scheduler) {
    Engine::Log::Error("CentralDelay : there is no BatchedUpdate to run the delay; it never ends");
    return;
  }
  // Set only once a scheduler is found; a delay without one is not running, so the next Update
  // drops it from the list.
  _isRunning = true;
  scheduler->RegisterToBatchedUpdate(this, 1);
}

void CentralDelay::DelayInstance::ForceUnregister() {
  _isRunning = false;
  if (BatchedUpdate* scheduler = BatchedUpdate::Instance.get()) scheduler->UnregisterFromBatchedUpdate(this);
}

void CentralDelay::DelayInstance::OnBatchedUpdate() {
  if (!_isRunning) {
    // Stopped while its registration was still pending, when unregistering is not possible.
    ForceUnregister();
    return;
  }
  _remainingDelay -= Engine::Time::deltaTime();
  // Reports what is left, not what is done: a delay of 1 s with frames of 0.25 s gives 0.75, 0.5,
  // 0.25 and 0, and ends on the fourth step.
  if (_OnProgression) _OnProgression(_delay > 0.0f ? _remainingDelay / _delay : 0.0f);
  // Tested again because the progress callback may have stopped the delay, and then the end
  // callback must not fire.
  if (!_isRunning || _remainingDelay > 0.0f) return;
  // Cleared before the callback, so a scene unload started inside it does not register the
  // finished delay again.
  _isRunning = false;
  if (_OnDelayEnd) _OnDelayEnd();
  ForceUnregister();
}

// ---- CentralDelay -----------------------------------------------------------------------

CentralDelay::~CentralDelay() {
  if (_sceneUnloadedToken) Engine::SceneManager::sceneUnloaded().Remove(_sceneUnloadedToken);
}

void CentralDelay::CreateSingletonReference() {
  if (Instance) return;
  // The delays run on the scheduler; made first, it also hears a scene unload first, so the
  // delays that survive one are registered again after it has forgotten them.
  BatchedUpdate::CreateSingletonReference();
  CreateInstance("CentralDelay");
}

void CentralDelay::Awake() {
  if (!ClaimInstance()) return;
  _sceneUnloadedToken =
      Engine::SceneManager::sceneUnloaded().Add([this](Engine::Scene* scene) { OnSceneUnloaded(scene); });
}

void CentralDelay::OnDestroy() {
  if (_sceneUnloadedToken) Engine::SceneManager::sceneUnloaded().Remove(_sceneUnloadedToken);
  _sceneUnloadedToken = 0;
  SingletonBehaviour::OnDestroy();
}

void CentralDelay::Update() {
  // Cancelled delays are released here rather than during the unload, because the unload may come
  // from a callback of that very delay, whose method is still executing.
  _retired.clear();
  std::erase_if(_listOfDelayInstance, [](const std::shared_ptr<DelayInstance>& d) { return !d->IsRunning(); });
}

std::shared_ptr<CentralDelay::DelayInstance> CentralDelay::SetDelay(float delay, bool cancelOnSceneLoad,
                                                                    std::function<void(float)> OnProgression,
                                                                    std::function<void()> OnDelayEnd) {
  auto instance = std::make_shared<DelayInstance>(delay, cancelOnSceneLoad, std::move(OnProgression),
                                                  std::move(OnDelayEnd));
  // The list's reference keeps the delay alive when the caller discards the returned pointer.
  _listOfDelayInstance.push_back(instance);
  return instance;
}

void CentralDelay::OnSceneUnloaded(Engine::Scene*) {
  BatchedUpdate* scheduler = BatchedUpdate::Instance.get();
  std::vector<std::shared_ptr<DelayInstance>> kept;
  for (auto& delay : _listOfDelayInstance) {
    if (delay->CancelOnSceneLoad) {
      delay->ForceUnregister();
      _retired.push_back(std::move(delay));
      continue;
    }
    // Accepted because the scheduler has by then either forgotten its handlers or marked them to
    // be forgotten after the walk. A delay still pending is ignored here and keeps its queued
    // registration. The remaining time is untouched, so the countdown goes on where it stood.
    if (scheduler && delay->IsRunning()) scheduler->RegisterToBatchedUpdate(delay.get(), 1);
    kept.push_back(std::move(delay));
  }
  _listOfDelayInstance = std::move(kept);
}

}  // namespace com::brenhal::core
