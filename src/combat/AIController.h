#pragma once
// The level's enemies in fighting order. Tells the others which enemy is active and counts
// deaths: each death fills the gameplay menu's progress bar by one enemy's share, and the
// full bar completes the level, whatever the order in which the enemies die.
#include <vector>

#include "flow/GameBehaviour.h"
#include "platform/event/Event.h"

namespace Game::Scripts {

class AI;

class AIController : public GameBehaviour {
 public:
  // The active enemy: the one at the index while it lives; past a dead one the index moves
  // on by one and the next enemy is returned, alive or not; none past the end of the list.
  AI* GetActiveEnemyAI();
  int ActiveEnemyIndex() const { return _activeEnemyIndex; }
  int NumberOfAIDied() const { return _numberOfAIDied; }

  std::vector<Engine::Ref<AI>> _listOfStickman;

  template <class D>
  static void Describe(D& d) {
    d.Field("_listOfStickman", &AIController::_listOfStickman);
  }

 protected:
  void OnLevelStarted() override;
  void OnLevelComplete() override;
  void OnLevelFailed() override;
  void OnDestroy() override;

 private:
  void OnAIDied();
  void StopListening();

  int _activeEnemyIndex = 0;
  int _numberOfAIDied = 0;
  struct Listened {
    Engine::Ref<Engine::Object> health;
    Engine::EventToken token = 0;
  };
  std::vector<Listened> _listened;
};

}  // namespace Game::Scripts
