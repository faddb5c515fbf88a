#pragma once
// The base of nearly every game component: while enabled it is registered on the game
// manager's six level-flow events, which reach it through the overridable handlers below.
// Overrides call the base first.
#include "core/gameevent/GameEvent.h"

namespace Game::Scripts {

class GameManager;

class GameBehaviour : public com::brenhal::toolset::gameevent::GameEventListener {
 public:
  bool IsRegistered() const { return _isRegistered; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  virtual void OnSceneLoadBegin() {}
  virtual void OnSceneLoaded() {}
  virtual void OnDataLoaded() {}
  virtual void OnLevelStarted() {}
  virtual void OnLevelComplete() {}
  virtual void OnLevelFailed() {}

  Engine::Ref<GameManager> _gameManager;

 private:
  bool _isRegistered = false;
};

}  // namespace Game::Scripts
