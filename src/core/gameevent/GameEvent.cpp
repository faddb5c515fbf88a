#include "core/gameevent/GameEvent.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace com::brenhal::toolset::gameevent {

void GameEvent::RegisterEvent(GameEventListener* gameEventListener, std::function<void()> gameEventResponse) {
  if (!gameEventListener) return;
  const auto id = gameEventListener->GetInstanceID();
  if (_trackerForGameEventListener.count(id)) return;
  auto response = std::make_shared<GameEventResponse>(gameEventListener, std::move(gameEventResponse));
  _listOfGameEventResponse.push_back(response);
  _trackerForGameEventListener[id] = response;
}

void GameEvent::UnregisterEvent(GameEventListener* gameEventListener) {
  if (!gameEventListener) return;
  auto it = _trackerForGameEventListener.find(gameEventListener->GetInstanceID());
  if (it == _trackerForGameEventListener.end()) return;
  std::erase(_listOfGameEventResponse, it->second);
  _trackerForGameEventListener.erase(it);
}

bool GameEvent::IsRegistered(const GameEventListener* listener) const {
  return listener && _trackerForGameEventListener.count(listener->GetInstanceID()) > 0;
}

void GameEvent::Raise() {
  Engine::Log::Info("GameEvent : " + name());
  // Walk a snapshot from the last registration to the first, and call an entry only while
  // it is still registered: that keeps the reverse order, lets a response withdraw itself
  // or others, and leaves responses added meanwhile for the next raise.
  const auto snapshot = _listOfGameEventResponse;
  for (std::size_t i = snapshot.size(); i-- > 0;) {
    const auto& response = snapshot[i];
    if (std::find(_listOfGameEventResponse.begin(), _listOfGameEventResponse.end(), response) ==
        _listOfGameEventResponse.end())
      continue;
    if (!response->GameEventListenerReference) {
      // Destroyed without withdrawing: drop it rather than call into a dead object.
      Engine::Log::Warning("GameEvent : " + name() + " dropped a response of a destroyed listener");
      std::erase(_listOfGameEventResponse, response);
      std::erase_if(_trackerForGameEventListener, [&](const auto& kv) { return kv.second == response; });
      continue;
    }
    if (response->GameEventResponseReference) {
      auto call = response->GameEventResponseReference;
      call();
    }
  }
}

}  // namespace com::brenhal::toolset::gameevent
