/*
 * Passes the level notifications on to the SDK through Report, which adds the level number and an
 * optional log line. Reports made before the SDK is ready are lost.
 */
#include "flow/MarlowenManager.h"

#include "flow/GameManager.h"
#include "platform/log/Log.h"
#include "platform/sdk/MarlowenSdk.h"

namespace Game::Scripts {

bool MarlowenManager::IsMarlowenAPIReady() { return Engine::MarlowenSdk::IsReady(); }

void MarlowenManager::Awake() {
  // A duplicate stops here, so it neither adds a second listener nor initialises the SDK again.
  if (!ClaimInstance()) return;
  Engine::MarlowenSdk::AddReadyListener(&MarlowenManager::OnMarlowenReady);
  Engine::MarlowenSdk::Initialize();
}

int MarlowenManager::LevelNumber() const {
  GameManager* gm = _gameManager.get();
  LevelDataManager* data = gm ? gm->LevelDataManagerReference() : nullptr;
  return data ? data->GetIncrementalSceneIndex() : 1;
}

// The callback keeps what as a bare pointer, so pass a string literal, which outlives any delay.
void MarlowenManager::Report(const char* what, void (*send)(int, std::function<void()>)) {
  if (!IsMarlowenAPIReady()) return;  // dropped: nothing is queued or retried
  // Read now rather than in the callback, so that the log shows the number sent even if the
  // progression has advanced since.
  const int n = LevelNumber();
  Engine::Ref<MarlowenManager> self(this);
  send(n, [self, n, what] {
    if (self && self->_invokeLogForEvent)
      Engine::Log::Info(std::string("Marlowen : ") + what + "(" + std::to_string(n) + ")");
  });
}

void MarlowenManager::OnLevelStarted() {
  GameBehaviour::OnLevelStarted();
  Report("LevelStarted", [](int n, std::function<void()> cb) { Engine::MarlowenSdk::LevelStarted(n, std::move(cb)); });
}

void MarlowenManager::OnLevelComplete() {
  GameBehaviour::OnLevelComplete();
  Report("LevelComplete", [](int n, std::function<void()> cb) { Engine::MarlowenSdk::LevelCompleted(n, std::move(cb)); });
}

void MarlowenManager::OnLevelFailed() {
  GameBehaviour::OnLevelFailed();
  Report("LevelFailed", [](int n, std::function<void()> cb) { Engine::MarlowenSdk::LevelFailed(n, std::move(cb)); });
}

}  // namespace Game::Scripts
