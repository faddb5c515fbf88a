/*
 * Turns game events into named sounds for the audio manager. Start subscribes to the combat
 * controller once, while Update checks for the merge board every frame and moves the subscription
 * when the board changes. OnDisable gives both subscriptions back. The event cues go through Play,
 * which drops the request when there is no manager.
 */
#include "ui/game/GameSoundCues.h"

#include <algorithm>

#include "combat/PlayerCombatController.h"
#include "combat/PlayerController.h"
#include "merge/MergeBoard.h"
#include "services/AudioManager.h"

namespace Game::Scripts {

using com::brenhal::gameplay::service::AudioManager;

void GameSoundCues::Start() {
  PlayerController* player = PlayerController::Instance.get();
  if (PlayerCombatController* combat = player ? player->PlayerCombatControllerReference() : nullptr) {
    combat_ = combat;
    castToken_ = combat->OnActionEnqueuedEvent.Add([this](GameFramework::Merge::MergableItemAsset*) { Play(_castSound); });
  }
  ListenToTheBoard();
  AudioManager* manager = AudioManager::Instance.get();
  // Skips only the music: Play looks the manager up again for each cue.
  if (!manager) return;
  // The music carries on from the level before rather than starting over at each scene.
  const auto& pool = manager->AudioSourceList();
  // The match is on the clip's name, so _music has to be both the name PlaySound takes and the
  // clip's own name for a running loop to be recognised.
  const bool playing = std::any_of(pool.begin(), pool.end(), [this](const AudioManager::AudioSourceAttribute& a) {
    const Engine::AudioSource* s = a.audioSourceReference.get();
    return s && s->isPlaying() && s->clip().name() == _music;
  });
  if (!playing) manager->PlaySound(_music, true);
}

void GameSoundCues::Update() { ListenToTheBoard(); }

void GameSoundCues::ListenToTheBoard() {
  auto* board = GameFramework::Merge::MergeBoard::Instance();
  // The usual case on each frame, also while there is no board at all.
  if (board == board_.get()) return;
  // mergeToken_ is about to be replaced and is valid only for the old board, so the handler comes
  // off first.
  if (auto* old = board_.get()) old->OnMergeSucceedEvent.Remove(mergeToken_);
  board_ = board;
  if (!board) return;
  mergeToken_ = board->OnMergeSucceedEvent.Add(
      [this](GameFramework::Merge::MergableItem*, GameFramework::Merge::MergableItem*,
             GameFramework::Merge::MergableItemAsset*) { Play(_mergeSound); });
}

void GameSoundCues::OnDisable() {
  GameBehaviour::OnDisable();
  if (auto* board = board_.get()) board->OnMergeSucceedEvent.Remove(mergeToken_);
  if (auto* combat = combat_.get()) combat->OnActionEnqueuedEvent.Remove(castToken_);
  // With board_ empty, a later ListenToTheBoard sees the board as new and subscribes again.
  board_.reset();
  combat_.reset();
}

void GameSoundCues::OnLevelComplete() {
  GameBehaviour::OnLevelComplete();
  Play(_levelCompleteSound);
}

void GameSoundCues::OnLevelFailed() {
  GameBehaviour::OnLevelFailed();
  Play(_levelFailedSound);
}

void GameSoundCues::Play(const std::string& name, bool loop) {
  if (AudioManager* manager = AudioManager::Instance.get()) manager->PlaySound(name, loop);
}

}  // namespace Game::Scripts
