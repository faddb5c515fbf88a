/*
 * Ties a component's enabled state to its registration on the game manager's events. The manager
 * found at enable time is remembered in _gameManager, and disabling unregisters from that same
 * one.
 */
#include "flow/GameBehaviour.h"

#include "flow/GameManager.h"
#include "platform/log/Log.h"

namespace Game::Scripts {

void GameBehaviour::OnEnable() {
  // Guards against registering twice. When no manager exists the flag stays false, so a later
  // enable tries again.
  if (_isRegistered) return;
  GameManager* gm = GameManager::Instance.get();
  if (!gm) {
    Engine::Log::Warning(name() + " : no GameManager exists; the level-flow events will not reach it");
    return;
  }
  _isRegistered = true;
  _gameManager = gm;
  // Through the virtual slots, so the most derived handler runs.
  auto reg = [this](com::brenhal::toolset::gameevent::GameEvent* e, void (GameBehaviour::*handler)()) {
    if (e) e->RegisterEvent(this, [this, handler] { (this->*handler)(); });
  };
  reg(gm->OnSceneLoadBeginEvent(), &GameBehaviour::OnSceneLoadBegin);
  reg(gm->OnSceneLoadedEvent(), &GameBehaviour::OnSceneLoaded);
  reg(gm->OnDataLoadedEvent(), &GameBehaviour::OnDataLoaded);
  reg(gm->OnLevelStartedEvent(), &GameBehaviour::OnLevelStarted);
  reg(gm->OnLevelCompleteEvent(), &GameBehaviour::OnLevelComplete);
  reg(gm->OnLevelFailedEvent(), &GameBehaviour::OnLevelFailed);
}

void GameBehaviour::OnDisable() {
  // Also covers a component that was enabled without a manager and so has nothing to unregister.
  // If the remembered manager is gone, only the flag is cleared.
  if (!_isRegistered) return;
  if (GameManager* gm = _gameManager.get()) {
    for (auto* e : {gm->OnSceneLoadBeginEvent(), gm->OnSceneLoadedEvent(), gm->OnDataLoadedEvent(),
                    gm->OnLevelStartedEvent(), gm->OnLevelCompleteEvent(), gm->OnLevelFailedEvent()})
      if (e) e->UnregisterEvent(this);
  }
  _isRegistered = false;
}

}  // namespace Game::Scripts
