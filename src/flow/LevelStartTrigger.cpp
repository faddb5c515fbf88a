#include "flow/LevelStartTrigger.h"

#include "flow/GameManager.h"
#include "platform/app/Application.h"
#include "platform/log/Log.h"

namespace Game::Scripts {

bool LevelStartTrigger::IsAttended() {
  const Engine::AppSettings& s = Engine::Application::settings();
  return s.inputFile.has_value() || s.autoplay;
}

void LevelStartTrigger::Start() { StartRoutine(PlayLevel()); }

Engine::Routine LevelStartTrigger::PlayLevel() {
  const bool attended = IsAttended();
  if (!attended) {
    co_await Engine::Seconds{_delayBeforeStart};
    GameManager* gm = _gameManager.get();
    if (!gm) co_return;
    if (!gm->IsPlayingTheLevel() && gm->OnLevelStartedEvent()) gm->OnLevelStartedEvent()->Raise();
  }
  co_await Engine::Until{[this] {
    GameManager* gm = _gameManager.get();
    return !gm || gm->IsPlayingTheLevel();
  }};
  if (_secondsToResult <= 0.0f) co_return;
  co_await Engine::Seconds{_secondsToResult};
  GameManager* gm = _gameManager.get();
  if (!gm || !gm->IsPlayingTheLevel()) co_return;
  auto* result = _winLevel ? gm->OnLevelCompleteEvent() : gm->OnLevelFailedEvent();
  if (result) result->Raise();
  // A player moves on with the result screen's button, which counts the result.
  if (attended) co_return;
  co_await Engine::Seconds{_delayBeforeNextLevel};
  gm = _gameManager.get();
  if (!gm || !gm->LevelDataManagerReference()) co_return;
  if (_winLevel) gm->LevelDataManagerReference()->UpdateLevelProgressionDataOnLevelComplete();
  else gm->LevelDataManagerReference()->UpdateLevelProgressionDataOnLevelFailed();
  if (Engine::Application::CountResult()) co_return;
  gm->LoadNextLevel(false, nullptr, 0.0f);
}

}  // namespace Game::Scripts
