#pragma once
// The player's fighting brain. For now it only keeps the casts from the merge board in a
// first-in first-out queue and logs each one; playing them as combos joins it with the rest
// of the combat, in place. Lives on the player's object in the level scene.
#include <deque>

#include "merge/MergableItemAsset.h"
#include "platform/event/Event.h"
#include "platform/object/Component.h"

namespace Game::Scripts {

class PlayerCombatController : public Engine::Behaviour {
 public:
  using MergableItemAsset = GameFramework::Merge::MergableItemAsset;

  // Queues the cast item and logs "EnqueuAction : <item name>". None is refused with a warning.
  void EnqueuAction(MergableItemAsset* mergableItemAsset);
  // Raised for each cast that was queued (the game's sound of a cast listens).
  Engine::Event<MergableItemAsset*> OnActionEnqueuedEvent;

  const std::deque<Engine::Ref<MergableItemAsset>>& QueueForExecutingAction() const {
    return _queueForExecutingAction;
  }

 private:
  std::deque<Engine::Ref<MergableItemAsset>> _queueForExecutingAction;
};

}  // namespace Game::Scripts
