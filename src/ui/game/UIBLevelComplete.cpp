#include "ui/game/UIBLevelComplete.h"

#include "flow/GameManager.h"
#include "ui/game/UIBRetry.h"

namespace Game::Scripts {

void UIBLevelComplete::OnButtonClick() {
  GameManager* gm = _gameManager.get();
  if (!gm) return;
  if (LevelDataManager* data = gm->LevelDataManagerReference()) data->UpdateLevelProgressionDataOnLevelComplete();
  UIBRetry::LoadCurrentLevelAndStartIt(gm);
}

}  // namespace Game::Scripts
