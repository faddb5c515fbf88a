#pragma once
// The boot scene's loader: waits a bounded time for the publisher SDK, then loads the
// scene of the saved level.
#include "flow/GameBehaviour.h"
#include "platform/routine/Routine.h"

namespace Game::Scripts {

class BootSceneLoader : public GameBehaviour {
 public:
  static inline Engine::Ref<BootSceneLoader> Instance;
  float _maxDurationForWaitingAllSDK = 3.0f;

  template <class D>
  static void Describe(D& d) {
    d.Field("_maxDurationForWaitingAllSDK", &BootSceneLoader::_maxDurationForWaitingAllSDK);
  }

 protected:
  void Awake() override;
  void Start() override;

 private:
  Engine::Routine WaitForSdkThenLoad();
};

}  // namespace Game::Scripts
