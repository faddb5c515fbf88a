#include "ui/game/UIBRetry.h"

#include "flow/GameManager.h"
#include "platform/app/Application.h"
#include "platform/tween/Tweens.h"

namespace Game::Scripts {

void UIBRetry::LoadCurrentLevelAndStartIt(GameManager* gameManager) {
  if (!gameManager) return;
  // The button goes with the old scene: the delayed start holds the run-long manager only.
  Engine::Ref<GameManager> gm = gameManager;
  gameManager->LoadNextLevel(
      false,
      [gm] {
        Engine::Tweens::DelayedCall(
            kDelayBeforeLevelStart,
            [gm] {
              if (GameManager* manager = gm.get())
                if (auto* started = manager->OnLevelStartedEvent()) started->Raise();
            },
            /*ignoreTimeScale=*/true);
      },
      -1.0f);
}

void UIBRetry::OnButtonClick() {
  // A failed level is a result too: with --levels N the N-th one ends the run here.
  if (Engine::Application::CountResult()) return;
  LoadCurrentLevelAndStartIt(_gameManager.get());
}

}  // namespace Game::Scripts
