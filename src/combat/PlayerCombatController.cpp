#include "combat/PlayerCombatController.h"

#include "platform/log/Log.h"

namespace Game::Scripts {

void PlayerCombatController::EnqueuAction(MergableItemAsset* mergableItemAsset) {
  if (!mergableItemAsset) {
    Engine::Log::Warning("EnqueuAction : no item was given; nothing is queued");
    return;
  }
  _queueForExecutingAction.emplace_back(mergableItemAsset);
  Engine::Log::Info("EnqueuAction : " + mergableItemAsset->Name());
  OnActionEnqueuedEvent.Invoke(mergableItemAsset);
}

}  // namespace Game::Scripts
