#pragma once
// The player's approach loop. When the level starts the player's stickman runs by itself
// over the navigation mesh to the active enemy, takes its fighting stance near it and, on
// arrival, wakes the enemy's combat and shows the merge board, which then fills itself.
// When that enemy dies the board hides, the player finishes its combo or hit reaction
// (its combat state returns to Idle), and it runs on to the next enemy; after the last one
// the routine ends. Between enemies the player's ragdoll is passive and its hit points off.
#include "flow/GameBehaviour.h"
#include "platform/content/CallList.h"
#include "platform/routine/Routine.h"

namespace Project::NavMesh {
class NavMeshMovementComponent;
}

namespace Game::Scripts {

class ActionMergeBoard;
class AnimationComponent;

class PlayerMovementController : public GameBehaviour {
 public:
  enum class PlayerMovementStatus { Moving = 0, Idle = 1 };

  PlayerMovementStatus PlayerMovementStatusReference() const { return _playerMovementStatus; }
  Engine::CallList<PlayerMovementStatus> OnPlayerMovementStateChangedEvent;

  // ["Internal Reference"]
  Engine::Ref<Project::NavMesh::NavMeshMovementComponent> _navMeshMovementComponent;
  Engine::Ref<AnimationComponent> _runningAnimation;
  Engine::Ref<AnimationComponent> _fightingIdleAnimation;
  // ["Configuretion"]: approach progress (0.5 to 1) at which the stance starts.
  float _fightingIdlePositionMarker = 0.9f;

  template <class D>
  static void Describe(D& d) {
    d.Field("OnPlayerMovementStateChangedEvent", &PlayerMovementController::OnPlayerMovementStateChangedEvent);
    d.Field("_navMeshMovementComponent", &PlayerMovementController::_navMeshMovementComponent);
    d.Field("_runningAnimation", &PlayerMovementController::_runningAnimation);
    d.Field("_fightingIdleAnimation", &PlayerMovementController::_fightingIdleAnimation);
    d.Field("_fightingIdlePositionMarker", &PlayerMovementController::_fightingIdlePositionMarker);
  }

  // The gameplay menu's action merge board, through the UI manager; null (with one error
  // line) when the scene lacks part of that chain.
  ActionMergeBoard* MergeBoardOfGameplayMenu();

 protected:
  void OnLevelStarted() override;
  void OnLevelComplete() override;
  void OnLevelFailed() override;

 private:
  void ChangeMovementState(PlayerMovementStatus status);
  void StopListening();
  void PlayerCombatPassive();
  void HideBoard();
  Engine::Routine Approach();

  PlayerMovementStatus _playerMovementStatus = PlayerMovementStatus::Idle;
  // The last PlayerCombatController::PlayerCombatState reported (Idle = 0); kept as its
  // value since that controller's header needs this one.
  int _playerCombatState = 0;
  Engine::RoutineHandle _approach;
  Engine::EventToken _combatStateToken = 0;
  Engine::Ref<Engine::Object> _listenedCombat;
  bool _missingBoardReported = false;
};

}  // namespace Game::Scripts
