/*
 * Polls the SDK once per frame against a time budget, then asks the game manager for the next
 * level whether or not the SDK answered.
 */
#include "flow/BootSceneLoader.h"

#include <cstdio>

#include "flow/GameManager.h"
#include "flow/MarlowenManager.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

namespace Game::Scripts {

void BootSceneLoader::Start() { StartRoutine(WaitForSdkThenLoad()); }

Engine::Routine BootSceneLoader::WaitForSdkThenLoad() {
  co_await Engine::NextFrame{};
  float remaining = _maxDurationForWaitingAllSDK;
  char text[96];
  std::snprintf(text, sizeof text, "BootSceneLoader : waiting up to %.2f s for the publisher SDK", remaining);
  Engine::Log::Info(text);
  bool ready = false;
  // The time is taken off before the wait and the SDK checked after it: 3.0 s at 0.5 s a frame
  // gives six checks. A duration of 0 or less skips the loop, so the SDK is reported as not ready
  // without being asked.
  while (remaining > 0.0f) {
    remaining -= Engine::Time::deltaTime();
    co_await Engine::NextFrame{};
    if (MarlowenManager::IsMarlowenAPIReady()) {
      ready = true;
      break;
    }
  }
  Engine::Log::Info(ready ? "BootSceneLoader : the publisher SDK is ready; loading the level"
                          : "BootSceneLoader : the publisher SDK is not ready; loading the level without it");
  if (GameManager* gm = _gameManager.get()) {
    gm->LoadNextLevel(false, nullptr, -1.0f);
  } else {
    Engine::Log::Error("BootSceneLoader : no GameManager was registered; the level cannot be loaded");
  }
}

}  // namespace Game::Scripts
