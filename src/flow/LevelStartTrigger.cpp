#include "flow/LevelStartTrigger.h"

#include "flow/GameManager.h"
#include "platform/app/Application.h"
#include "platform/context/Context.h"
#include "platform/window/Window.h"
#include "platform/log/Log.h"

namespace Game::Scripts {

bool LevelStartTrigger::IsAttended() {
  const Engine::AppSettings& s = Engine::Application::settings();
  if (s.inputFile.has_value() || s.autoplay) return true;
  // A window on screen has a player in front of it.
  const Engine::Context* context = Engine::Context::Current();
  return context && context->window && context->window->visible();
}

void LevelStartTrigger::Start() {
  if (!IsAttended()) StartRoutine(StartLevel());
}

Engine::Routine LevelStartTrigger::StartLevel() {
  co_await Engine::Seconds{_delayBeforeStart};
  GameManager* gm = _gameManager.get();
  if (!gm) co_return;
  if (!gm->IsPlayingTheLevel() && gm->OnLevelStartedEvent()) gm->OnLevelStartedEvent()->Raise();
}

void LevelStartTrigger::OnLevelComplete() {
  GameBehaviour::OnLevelComplete();
  OnResult(true);
}

void LevelStartTrigger::OnLevelFailed() {
  GameBehaviour::OnLevelFailed();
  OnResult(false);
}

// One result per scene: the level's scene is loaded anew for the next attempt.
void LevelStartTrigger::OnResult(bool won) {
  if (_hasResult) return;
  _hasResult = true;
  // A player moves on with the result screen's button, which saves and counts the result.
  if (IsAttended()) return;
  StartRoutine(MoveOn(won));
}

Engine::Routine LevelStartTrigger::MoveOn(bool won) {
  co_await Engine::Seconds{_delayBeforeNextLevel};
  GameManager* gm = _gameManager.get();
  if (!gm || !gm->LevelDataManagerReference()) co_return;
  if (won) gm->LevelDataManagerReference()->UpdateLevelProgressionDataOnLevelComplete();
  else gm->LevelDataManagerReference()->UpdateLevelProgressionDataOnLevelFailed();
  if (Engine::Application::CountResult()) co_return;
  gm->LoadNextLevel(false, nullptr, 0.0f);
}

}  // namespace Game::Scripts
