#pragma once
// The boot scene's loader: waits a bounded time for the publisher SDK, then loads the
// scene of the saved level.
#include "flow/GameBehaviour.h"
#include "platform/object/SingletonBehaviour.h"
#include "platform/routine/Routine.h"

namespace Game::Scripts {

class BootSceneLoader : public Engine::SingletonBehaviour<BootSceneLoader, GameBehaviour> {
 public:
  static constexpr const char* kSingletonName = "BootSceneLoader";
  float _maxDurationForWaitingAllSDK = 3.0f;

  template <class D>
  static void Describe(D& d) {
    d.Field("_maxDurationForWaitingAllSDK", &BootSceneLoader::_maxDurationForWaitingAllSDK);
  }

 protected:
  void Start() override;

 private:
  Engine::Routine WaitForSdkThenLoad();
};

}  // namespace Game::Scripts
