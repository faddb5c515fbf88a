#include "flow/LevelStartTrigger.h"

#include "flow/GameManager.h"
#include "platform/app/Application.h"
#include "platform/log/Log.h"

namespace Game::Scripts {

void LevelStartTrigger::Start() { StartRoutine(PlayLevel()); }

Engine::Routine LevelStartTrigger::PlayLevel() {
  co_await Engine::Seconds{_delayBeforeStart};
  GameManager* gm = _gameManager.get();
  if (!gm) co_return;
  if (!gm->IsPlayingTheLevel() && gm->OnLevelStartedEvent()) gm->OnLevelStartedEvent()->Raise();
  if (_secondsToResult <= 0.0f) co_return;
  co_await Engine::Seconds{_secondsToResult};
  gm = _gameManager.get();
  if (!gm) co_return;
  auto* result = _winLevel ? gm->OnLevelCompleteEvent() : gm->OnLevelFailedEvent();
  if (result) result->Raise();
  co_await Engine::Seconds{_delayBeforeNextLevel};
  gm = _gameManager.get();
  if (!gm || !gm->LevelDataManagerReference()) co_return;
  if (_winLevel) gm->LevelDataManagerReference()->UpdateLevelProgressionDataOnLevelComplete();
  else gm->LevelDataManagerReference()->UpdateLevelProgressionDataOnLevelFailed();
  if (Engine::Application::CountResult()) co_return;
  gm->LoadNextLevel(false, nullptr, 0.0f);
}

}  // namespace Game::Scripts
