#pragma once
// A game event: a named notification channel kept in a data asset, so that code in any
// scene can raise it and components in any scene can answer it. Listeners register one
// response each under their own identity and withdraw it when disabled.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/content/DataAsset.h"
#include "platform/object/Component.h"

namespace com::brenhal::toolset::gameevent {

// The identity under which responses are registered.
class GameEventListener : public Engine::Behaviour {
 public:
  ~GameEventListener() override = default;

 protected:
  GameEventListener() = default;
};

class GameEvent : public Engine::DataAsset {
 public:
  class GameEventResponse {
   public:
    GameEventResponse(GameEventListener* gameEventListener, std::function<void()> gameEventResponse)
        : GameEventListenerReference(gameEventListener), GameEventResponseReference(std::move(gameEventResponse)) {}
    bool IsSameGameEventListener(const GameEventListener* gameEventListener) const {
      return GameEventListenerReference.get() == gameEventListener;
    }
    Engine::Ref<GameEventListener> GameEventListenerReference;
    std::function<void()> GameEventResponseReference;
  };

  // Adds a response for the listener unless it already has one (the first one stays).
  void RegisterEvent(GameEventListener* gameEventListener, std::function<void()> gameEventResponse);
  // Removes the listener's response if it has one.
  void UnregisterEvent(GameEventListener* gameEventListener);
  // Logs "GameEvent : <name>" and calls the responses, the most recently registered first.
  // A response registered during the raise is first called by the next raise; one
  // withdrawn during the raise is not called any more, whichever it is.
  void Raise();

  std::size_t ResponseCount() const { return _listOfGameEventResponse.size(); }
  bool IsRegistered(const GameEventListener* listener) const;

 private:
  std::vector<std::shared_ptr<GameEventResponse>> _listOfGameEventResponse;
  // Keyed by the listener's instance id: identity, never reused by another object.
  std::map<std::int64_t, std::shared_ptr<GameEventResponse>> _trackerForGameEventListener;
};

}  // namespace com::brenhal::toolset::gameevent
