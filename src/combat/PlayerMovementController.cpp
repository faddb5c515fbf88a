/*
 * Runs the fights as one coroutine: it resurrects the active enemy, moves to it, waits for its
 * death and for the player's combat state to be Idle, then asks for the active enemy again until
 * there is none. Callbacks drive the steps between: the mover's start the stance and the fight,
 * the stickman's death callback clears a shared flag that the coroutine waits on, and a listener
 * mirrors the combat state into _playerCombatState. That listener is added before the coroutine
 * starts, so state changes during the first fight are not missed.
 */
#include "combat/PlayerMovementController.h"

#include "combat/AI.h"
#include "combat/AIController.h"
#include "combat/AutoCombatController.h"
#include "combat/PlayerCombatController.h"
#include "combat/PlayerController.h"
#include "combat/animation/AnimationComponent.h"
#include "combat/navmesh/NavMeshMovementComponent.h"
#include "combat/ragdoll/RagdollComponent.h"
#include "combat/stickman/Stickman.h"
#include "merge/game/ActionMergeBoard.h"
#include "merge/game/UICMergeBoardMenu.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "ui/game/UICGameplayMenu.h"
#include "ui/game/UIManager.h"

namespace Game::Scripts {

namespace {

// Null when the player, its AIController or an active enemy is missing; Approach takes null as the
// end of its loop.
AI* ActiveEnemy() {
  PlayerController* player = PlayerController::Instance.get();
  AIController* enemies = player ? player->AIControllerReference() : nullptr;
  return enemies ? enemies->GetActiveEnemyAI() : nullptr;
}

}  // namespace

// Walks the chain link by link, each step passing null on, so one check at the end covers every
// gap. The flag keeps repeated calls, several for each enemy, from logging the same error again.
ActionMergeBoard* PlayerMovementController::MergeBoardOfGameplayMenu() {
  UIManager* ui = UIManager::Instance.get();
  UICGameplayMenu* gameplay = ui ? ui->UICGameplayMenuReference() : nullptr;
  UICMergeBoardMenu* menu = gameplay ? gameplay->MergeBoardMenu() : nullptr;
  ActionMergeBoard* board = menu ? menu->ActionMergeBoardReference() : nullptr;
  if (!board && !_missingBoardReported) {
    _missingBoardReported = true;
    Engine::Log::Error(name() + " : no merge board reachable (UIManager, its gameplay menu, the merge-board menu "
                                "or its board is missing); the board will not be shown");
  }
  return board;
}

// The field is stored before the event is raised, so a listener that reads the status back sees
// the new one.
void PlayerMovementController::ChangeMovementState(PlayerMovementStatus status) {
  _playerMovementStatus = status;
  OnPlayerMovementStateChangedEvent.Invoke(status);
}

void PlayerMovementController::OnLevelStarted() {
  GameBehaviour::OnLevelStarted();
  // Withdraws a listener left from an earlier start, so a second level start does not leave two of
  // them and lose the first token.
  StopListening();
  PlayerController* player = PlayerController::Instance.get();
  if (PlayerCombatController* combat = player ? player->PlayerCombatControllerReference() : nullptr) {
    _listenedCombat = combat;
    _combatStateToken = combat->OnPlayerCombatStateChangedEvent.AddListener(
        [this](PlayerCombatController::PlayerCombatState state) { _playerCombatState = static_cast<int>(state); });
  }
  // Two approach routines at once would both move the player and start fights, so the old one is
  // stopped first.
  StopRoutine(_approach);
  _approach = StartRoutine(Approach());
}

void PlayerMovementController::OnLevelComplete() {
  GameBehaviour::OnLevelComplete();
  StopListening();
}

void PlayerMovementController::OnLevelFailed() {
  GameBehaviour::OnLevelFailed();
  StopListening();
}

// The listener is removed from the object it was added to, not from the current Instance, which
// may have changed. The handle is held as a plain Object because of the header dependency, hence
// the cast; an empty handle casts to null and is skipped.
void PlayerMovementController::StopListening() {
  if (auto* combat = dynamic_cast<PlayerCombatController*>(_listenedCombat.get()))
    combat->OnPlayerCombatStateChangedEvent.RemoveListener(_combatStateToken);
  _listenedCombat.reset();
}

// Between enemies the player's body lets the enemy's fists through and its own are off.
void PlayerMovementController::PlayerCombatPassive() {
  PlayerController* player = PlayerController::Instance.get();
  if (!player) return;
  if (auto* ragdoll = player->PlayerRagdollComponent()) ragdoll->RagdollStatus(false);
  if (PlayerCombatController* combat = player->PlayerCombatControllerReference())
    combat->SetDetactionStatusOfCombatHitPoint(false);
}

void PlayerMovementController::HideBoard() {
  if (ActionMergeBoard* board = MergeBoardOfGameplayMenu()) {
    // Filling is stopped before hiding, the reverse of arrival, where filling starts from the
    // callback given to ShowMergeBoard.
    board->StopAutoFilling();
    board->HideMergeBoard(false);
  }
}

Engine::Routine PlayerMovementController::Approach() {
  PlayerCombatPassive();
  AI* enemy = ActiveEnemy();
  if (!enemy) {
    Engine::Log::Error(name() + " : the level has no enemy to run to (PlayerController's AIController is missing "
                                "or lists none)");
    co_return;
  }
  while (enemy) {
    // Both flags are made anew for each enemy and shared with the callbacks, so a late call from
    // an earlier fight changes its own flags and not those of the current one.
    auto alive = std::make_shared<bool>(true);
    auto stanceStarted = std::make_shared<bool>(false);
    Engine::Ref<AI> target = enemy;
    if (Stickman* stickman = enemy->StickmanReference()) {
      stickman->Resurrect([alive](Stickman* dead) {
        *alive = false;
        // The AI is looked up from the stickman passed in, so the callback needs no pointer to the
        // enemy and stops the combat of the one that died.
        AI* ai = dead ? dead->gameObject()->GetComponent<AI>() : nullptr;
        if (AutoCombatController* combat = ai ? ai->AutoCombatController() : nullptr) combat->StopCombat();
      });
    } else {
      Engine::Log::Error(enemy->name() + " : AI has no _stickman; it cannot be fought");
      *alive = false;
    }
    ChangeMovementState(PlayerMovementStatus::Moving);
    if (AnimationComponent* run = _runningAnimation.get()) run->StartAnimation();
    Project::NavMesh::NavMeshMovementComponent* mover = _navMeshMovementComponent.get();
    if (mover && *alive) {
      Engine::Ref<PlayerMovementController> self = this;
      mover->MoveTo(
          enemy->transform(),
          [self, stanceStarted](float progress) {
            PlayerMovementController* c = self.get();
            // Progress is reported repeatedly, so the flag lets the stance start once per
            // approach. With the marker at 0.9, a report of 0.85 returns here, 0.92 starts the
            // stance and 0.95 returns again.
            if (!c || *stanceStarted || progress < c->_fightingIdlePositionMarker) return;
            *stanceStarted = true;
            if (AnimationComponent* stance = c->_fightingIdleAnimation.get()) stance->StartAnimation();
          },
          [self, target] {
            // Arrival comes later than the call to MoveTo, so the controller and the enemy are
            // both fetched again through their handles and checked.
            PlayerMovementController* c = self.get();
            if (!c) return;
            c->ChangeMovementState(PlayerMovementStatus::Idle);
            if (AI* ai = target.get()) {
              if (AnimationComponent* stance = ai->FightingIdleAnimation()) stance->StartAnimation();
              if (AutoCombatController* combat = ai->AutoCombatController()) combat->StartCombat();
            }
            if (PlayerController* player = PlayerController::Instance.get()) {
              if (auto* ragdoll = player->PlayerRagdollComponent()) ragdoll->RagdollStatus(true);
              if (PlayerCombatController* combat = player->PlayerCombatControllerReference())
                combat->SetDetactionStatusOfCombatHitPoint(true);
            }
            if (ActionMergeBoard* board = c->MergeBoardOfGameplayMenu()) {
              // The board gets its own handle because the callback may run after this one has
              // returned.
              Engine::Ref<ActionMergeBoard> ready = board;
              board->ShowMergeBoard([ready] {
                if (ActionMergeBoard* b = ready.get()) b->StartAutoFilling();
              });
            }
          });
    } else if (!mover) {
      Engine::Log::Error(name() + " : PlayerMovementController has no _navMeshMovementComponent; the player cannot run");
    }
    // The wait reads the flag through a plain pointer: the shared flag, a local of this
    // routine, outlives it, and a capture with a destructor in an awaited temporary is what
    // the compiler's coroutines get wrong.
    const bool* living = alive.get();
    // A flag that is already false, as for an enemy without a stickman, skips the wait.
    if (*alive) co_await Engine::Until{[living] { return !*living; }};
    // The player turns passive and the board hides as soon as the enemy is dead, before the wait
    // for Idle, so a combo still playing out does so with its hit points off.
    PlayerCombatPassive();
    HideBoard();
    // Asking for the next enemy only after Idle keeps the running animation from cutting into the
    // combo or hit reaction. A state that is already Idle goes straight on.
    if (_playerCombatState != static_cast<int>(PlayerCombatController::PlayerCombatState::Idle))
      co_await Engine::Until{
          [this] { return _playerCombatState == static_cast<int>(PlayerCombatController::PlayerCombatState::Idle); }};
    enemy = ActiveEnemy();
  }
  HideBoard();
}

}  // namespace Game::Scripts
