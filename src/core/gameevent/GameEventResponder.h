#pragma once
// Wires a game event to calls assigned in content, without code.
#include "core/gameevent/GameEvent.h"
#include "platform/content/CallList.h"

namespace com::brenhal::toolset::gameevent {

class GameEventResponder : public GameEventListener {
 public:
  Engine::Ref<GameEvent> _gameEvent;
  Engine::CallList<> _onGameEventInvoked;

  template <class D>
  static void Describe(D& d) {
    d.Field("_gameEvent", &GameEventResponder::_gameEvent);
    d.Field("_onGameEventInvoked", &GameEventResponder::_onGameEventInvoked);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  virtual void OnGameEventInvokedCallback() = 0;

 private:
  void OnGameEventInvoked();
};

// All its behaviour comes from the content-assigned call list.
class GenericGameEventResponder : public GameEventResponder {
 protected:
  void OnGameEventInvokedCallback() override {}
};

}  // namespace com::brenhal::toolset::gameevent
