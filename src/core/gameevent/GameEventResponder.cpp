/*
 * Subscribes this component to its event only between enable and disable; a raise runs the
 * content-assigned calls first, then the subclass callback.
 */
#include "core/gameevent/GameEventResponder.h"

namespace com::brenhal::toolset::gameevent {

void GameEventResponder::OnEnable() {
  if (_gameEvent) _gameEvent->RegisterEvent(this, [this] { OnGameEventInvoked(); });
}

void GameEventResponder::OnDisable() {
  if (_gameEvent) _gameEvent->UnregisterEvent(this);
}

void GameEventResponder::OnGameEventInvoked() {
  _onGameEventInvoked.Invoke();
  OnGameEventInvokedCallback();
}

}  // namespace com::brenhal::toolset::gameevent
