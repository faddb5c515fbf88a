#pragma once
// The central delay: a persistent singleton component (order -99900, after the scheduler)
// that runs delayed calls without a routine per call. Each request is a DelayInstance that
// the batched update scheduler steps every frame, on game time, until its time is up.
//
// Choices of this implementation:
//  - SetDelay hands out a shared handle; the central delay drops its own hold on a delay
//    once it has ended or was stopped, so finished delays do not pile up;
//  - a delay of 0 or below (or NaN) ends in its first stepped frame, and its progression
//    callback then receives 0 (the remaining share) rather than a division by zero;
//  - ForceUnregister stops a delay for good, also in the frame it was started in;
//  - a scene unload cancels the delays created with cancelOnSceneLoad and keeps the others
//    counting (they are registered again with the scheduler, which forgets every handler on
//    a scene unload).
// Main thread only.
#include <functional>
#include <memory>
#include <vector>

#include "core/scheduling/IBatchedUpdateHandler.h"
#include "core/scheduling/BatchedUpdateConstant.h"
#include "platform/event/Event.h"
#include "platform/object/SingletonBehaviour.h"

namespace Engine {
class Scene;
}

namespace com::brenhal::core {

class CentralDelay : public Engine::SingletonBehaviour<CentralDelay> {
 public:
  static constexpr const char* kSingletonName = "CentralDelay";

  // One delayed call. Registers itself with the scheduler when made.
  class DelayInstance : public IBatchedUpdateHandler {
   public:
    // OnProgression (may be empty) receives the remaining share of the delay every frame,
    // falling from just under 1 to 0 or below; OnDelayEnd (may be empty) runs once.
    DelayInstance(float delay, bool cancelOnSceneLoad, std::function<void(float)> OnProgression,
                  std::function<void()> OnDelayEnd);
    DelayInstance(float delay, bool cancelOnSceneLoad, std::function<void()> OnDelayEnd);
    DelayInstance(const DelayInstance&) = delete;
    DelayInstance& operator=(const DelayInstance&) = delete;

    bool CancelOnSceneLoad = true;

    // Stops the delay: neither callback runs from now on.
    void ForceUnregister();
    // Still counting (not ended and not stopped).
    bool IsRunning() const { return _isRunning; }
    float RemainingDelay() const { return _remainingDelay; }
    float Delay() const { return _delay; }

    void OnBatchedUpdate() override;

   private:
    void Initialization(float delay, bool cancelOnSceneLoad, std::function<void(float)> OnProgression,
                        std::function<void()> OnDelayEnd);

    float _remainingDelay = 0;
    float _delay = 0;
    std::function<void(float)> _OnProgression;
    std::function<void()> _OnDelayEnd;
    bool _isRunning = false;
  };

  // Start-up hook: creates the persistent object "CentralDelay" with the component, once
  // (and the scheduler first, when it is missing).
  static void CreateSingletonReference();

  CentralDelay() = default;
  ~CentralDelay() override;

  int ExecutionOrder() const override { return BatchedUpdateConstant::kCentralDelayExecutionOrder; }

  // Starts a delay and returns it; the delay is stepped from the next scheduler frame on.
  std::shared_ptr<DelayInstance> SetDelay(float delay, bool cancelOnSceneLoad = true,
                                          std::function<void(float)> OnProgression = {},
                                          std::function<void()> OnDelayEnd = {});

  // Every delay handed out and not yet dropped: ended and stopped delays are dropped in the
  // component's per-frame step, cancelled ones at a scene unload.
  const std::vector<std::shared_ptr<DelayInstance>>& ListOfDelayInstance() const { return _listOfDelayInstance; }

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void OnSceneUnloaded(Engine::Scene* scene);

  std::vector<std::shared_ptr<DelayInstance>> _listOfDelayInstance;
  // Cancelled by a scene unload that may have come from inside one of their own callbacks;
  // kept alive until the next per-frame step.
  std::vector<std::shared_ptr<DelayInstance>> _retired;
  Engine::EventToken _sceneUnloadedToken = 0;
};

}  // namespace com::brenhal::core
