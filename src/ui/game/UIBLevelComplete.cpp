#include "ui/game/UIBLevelComplete.h"

#include "flow/GameManager.h"
#include "platform/app/Application.h"
#include "ui/game/UIBRetry.h"

namespace Game::Scripts {

void UIBLevelComplete::OnButtonClick() {
  GameManager* gm = _gameManager.get();
  if (!gm) return;
  if (LevelDataManager* data = gm->LevelDataManagerReference()) data->UpdateLevelProgressionDataOnLevelComplete();
  // The result is saved now; with --levels N the N-th one ends the run before the next loads.
  if (Engine::Application::CountResult()) return;
  UIBRetry::LoadCurrentLevelAndStartIt(gm);
}

}  // namespace Game::Scripts
