#pragma once
// The level's sounds, played through the audio manager: the music loop from the level's
// start (kept going across levels), the merge clip on a successful merge, the cast clip on
// each cast, and the won or lost clip at the level's end. Lives in the level's interface; it
// listens to the player's combat controller while enabled, and to the scene's merge board
// from the first frame the board is up (it comes on only once the player reaches a fight).
#include <string>

#include "flow/GameBehaviour.h"
#include "platform/event/Event.h"

namespace GameFramework::Merge {
class MergeBoard;
}

namespace Game::Scripts {

class PlayerCombatController;

class GameSoundCues : public GameBehaviour {
 public:
  std::string _music = "Music";
  std::string _mergeSound = "Merge";
  std::string _castSound = "Cast";
  std::string _levelCompleteSound = "LevelWon";
  std::string _levelFailedSound = "LevelLost";

  template <class D>
  static void Describe(D& d) {
    d.Field("_music", &GameSoundCues::_music);
    d.Field("_mergeSound", &GameSoundCues::_mergeSound);
    d.Field("_castSound", &GameSoundCues::_castSound);
    d.Field("_levelCompleteSound", &GameSoundCues::_levelCompleteSound);
    d.Field("_levelFailedSound", &GameSoundCues::_levelFailedSound);
  }

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnLevelComplete() override;
  void OnLevelFailed() override;

 private:
  void Play(const std::string& name, bool loop = false);
  void ListenToTheBoard();
  Engine::Ref<GameFramework::Merge::MergeBoard> board_;
  Engine::Ref<PlayerCombatController> combat_;
  Engine::EventToken mergeToken_ = 0;
  Engine::EventToken castToken_ = 0;
};

}  // namespace Game::Scripts
