/*
 * Keeps two separate measures over one list of enemies: an index that advances when somebody asks
 * for the active enemy, and a death count driven by health events. A level start resets both and
 * subscribes to the enemies' health; the level's end or this object's destruction unsubscribes.
 * The death count reaches the gameplay menu as a fraction of the list.
 */
#include "combat/AIController.h"

#include "combat/AI.h"
#include "combat/stat/HealthStatComponent.h"
#include "combat/stickman/Stickman.h"
#include "platform/log/Log.h"
#include "ui/game/UICGameplayMenu.h"
#include "ui/game/UIManager.h"

namespace Game::Scripts {

AI* AIController::GetActiveEnemyAI() {
  const int count = static_cast<int>(_listOfStickman.size());
  if (_activeEnemyIndex < 0 || _activeEnemyIndex >= count) return nullptr;
  AI* current = _listOfStickman[static_cast<std::size_t>(_activeEnemyIndex)].get();
  Stickman* stickman = current ? current->StickmanReference() : nullptr;
  if (stickman && stickman->IsAlive()) return current;
  // A null entry or one without a stickman counts as dead. The index takes one step per call: with
  // enemies 0 and 1 dead and the index at 0, this call returns enemy 1 and the next call returns
  // enemy 2.
  ++_activeEnemyIndex;
  if (_activeEnemyIndex >= count) return nullptr;
  return _listOfStickman[static_cast<std::size_t>(_activeEnemyIndex)].get();
}

void AIController::OnLevelStarted() {
  GameBehaviour::OnLevelStarted();
  // Drops the subscriptions of an earlier start, which would count each death twice.
  StopListening();
  _activeEnemyIndex = 0;
  _numberOfAIDied = 0;
  for (auto& entry : _listOfStickman) {
    AI* ai = entry.get();
    Stickman* stickman = ai ? ai->StickmanReference() : nullptr;
    Project::Stat::HealthStatComponent* health = stickman ? stickman->HealthStatComponentReference() : nullptr;
    if (!health) {
      Engine::Log::Error(name() + " : an enemy of _listOfStickman has no stickman health; its death will not count");
      continue;
    }
    _listened.push_back({health, health->OnDied.Add([this] { OnAIDied(); })});
  }
}

void AIController::OnLevelComplete() {
  GameBehaviour::OnLevelComplete();
  StopListening();
}

void AIController::OnLevelFailed() {
  GameBehaviour::OnLevelFailed();
  StopListening();
}

void AIController::OnDestroy() {
  StopListening();
  GameBehaviour::OnDestroy();
}

void AIController::StopListening() {
  for (Listened& l : _listened)
    if (auto* health = dynamic_cast<Project::Stat::HealthStatComponent*>(l.health.get())) health->OnDied.Remove(l.token);
  _listened.clear();
}

void AIController::OnAIDied() {
  ++_numberOfAIDied;
  UIManager* ui = UIManager::Instance.get();
  UICGameplayMenu* gameplay = ui ? ui->UICGameplayMenuReference() : nullptr;
  if (!gameplay) {
    Engine::Log::Error(name() + " : no gameplay menu to show the enemies defeated; the level cannot complete");
    return;
  }
  // The second death among 4 listed enemies gives 2 / 4 = 0.5. Without the casts the integer
  // division would stay at 0 until the last death.
  gameplay->FillProgression(static_cast<float>(_numberOfAIDied) / static_cast<float>(_listOfStickman.size()));
}

}  // namespace Game::Scripts
