// The game's sounds in its own level scenes: the audio manager comes with the first level and
// stays, the music loops from the start, a merge, a cast and the level's end play their clips,
// and the main menu's music and sound switches hold across a restart on the same data folder.
#include <string>

#include "camera/CameraModule.h"
#include "camera/game/CameraGameModule.h"
#include "combat/CombatModule.h"
#include "combat/PlayerCombatController.h"
#include "combat/PlayerController.h"
#include "flow/FlowFixture.h"
#include "merge/MergeBoard.h"
#include "merge/MergeModule.h"
#include "merge/game/MergeGameModule.h"
#include "platform/object/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/SceneManager.h"
#include "platform/text/TextLabel.h"
#include "services/AudioManager.h"
#include "ui/game/UIBAudioToggle.h"
#include "ui/game/UIGameModule.h"

using com::brenhal::gameplay::service::AudioManager;
using Game::Scripts::UIBAudioToggle;

namespace {

// Drives the game's own level scenes and checks sound by asking the audio manager which of its
// sources are playing a clip of a given name. StartAtTheFirstLevel must come first in a test, as
// the other helpers lean on the scene and the manager it brings in; Merge also needs the board
// that ReachTheBoard waits for. Events, merges and casts are triggered directly in code, so the
// tests cover what follows an action and not the taps that lead to it. A restart is a second
// StartAtTheFirstLevel in the same test, which finds the settings the first run stored.
class GameSound : public FlowTest::FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    GameFramework::Merge::RegisterModule();
    Game::Scripts::RegisterMergeGameModule();
    Game::Scripts::RegisterUIGameModule();
    Game::Scripts::RegisterCombatModule();
    Project::Camera::RegisterModule();
    Game::Scripts::RegisterCameraGameModule();
  }
  // An ASSERT leaves only this helper, not the test that called it, so callers wrap it in
  // ASSERT_NO_FATAL_FAILURE.
  void StartAtTheFirstLevel() {
    StartGame();
    ASSERT_GE(RunUntil("Scene 'Level01' loaded", 30), 0);
    Step();
    ASSERT_NE(manager(), nullptr);
  }
  static AudioManager* manager() { return AudioManager::Instance.get(); }
  // Counts sources instead of answering yes or no, so music started twice shows up as 2. Entries
  // without a source are skipped; the manager itself must exist.
  static int Playing(const std::string& clip) {
    int n = 0;
    for (const auto& a : manager()->AudioSourceList())
      if (a.audioSourceReference && a.audioSourceReference->isPlaying() && a.audioSourceReference->clip().name() == clip) ++n;
    return n;
  }
  static UIBAudioToggle* Toggle(const char* name) {
    Engine::GameObject* go = Engine::GameObject::Find(name);
    return go ? go->GetComponent<UIBAudioToggle>() : nullptr;
  }
  static std::string Label(const char* name) {
    UIBAudioToggle* t = Toggle(name);
    return t && t->_label ? t->_label->text() : "<none>";
  }
  // Starts the level and runs until the player has reached the fight and the board is up.
  void ReachTheBoard() {
    // The board appears only some time after the level starts, so this steps until its instance
    // exists, for at most 1200 frames.
    gm()->OnLevelStartedEvent()->Raise();
    for (int i = 0; i < 1200 && !GameFramework::Merge::MergeBoard::Instance(); ++i) Step();
    ASSERT_NE(GameFramework::Merge::MergeBoard::Instance(), nullptr);
    Step();
  }
  // Calls the board's success handler with three nulls, so no items are really merged. The
  // instance is not checked here: ReachTheBoard has to have succeeded.
  static void Merge() { GameFramework::Merge::MergeBoard::Instance()->OnMergeSucceedEvent(nullptr, nullptr, nullptr); }
  // Queues the item on the player's combat controller directly; unlike Merge, it does not need the
  // board to be up.
  static void Cast() {
    auto* player = Game::Scripts::PlayerController::Instance.get();
    ASSERT_NE(player, nullptr);
    auto* item = Engine::Resources::Load<GameFramework::Merge::MergableItemAsset>("StrikeItemLv1");
    ASSERT_NE(item, nullptr);
    player->PlayerCombatControllerReference()->EnqueuAction(item);
  }
};

TEST_F(GameSound, TheMusicLoopsAcrossLevelsAndMergesCastsAndResultsPlayTheirClips) {
  ASSERT_NO_FATAL_FAILURE(StartAtTheFirstLevel());
  EXPECT_EQ(Playing("Music"), 1);
  // The music is expected to be the first source in the list; the position checks further down
  // rely on the same index.
  EXPECT_TRUE(manager()->AudioSourceList()[0].audioSourceReference->loop());
  EXPECT_EQ(Label("UIBMusicToggle"), "MUSIC ON");
  EXPECT_EQ(Label("UIBSoundToggle"), "SOUND ON");

  ASSERT_NO_FATAL_FAILURE(ReachTheBoard());
  Merge();
  // No frame runs between the merge and this check, so the clip has to start within the call
  // itself.
  EXPECT_EQ(Playing("Merge"), 1);
  ASSERT_NO_FATAL_FAILURE(Cast());
  EXPECT_EQ(Playing("Cast"), 1);
  gm()->OnLevelCompleteEvent()->Raise();
  EXPECT_EQ(Playing("LevelWon"), 1);
  gm()->OnLevelFailedEvent()->Raise();
  EXPECT_EQ(Playing("LevelLost"), 1);

  // The next level brings its own manager, which gives way; the music goes on, not restarted.
  AudioManager* first = manager();
  // Taken before the load and compared after three frames: music that had started over would be
  // only about three frames in, well below this position.
  const std::size_t before = manager()->AudioSourceList()[0].audioSourceReference->timeSamples();
  ASSERT_TRUE(Engine::SceneManager::LoadScene("Level02"));
  Step(3);
  EXPECT_EQ(manager(), first);
  EXPECT_EQ(Playing("Music"), 1);
  EXPECT_GT(manager()->AudioSourceList()[0].audioSourceReference->timeSamples(), before);
  EXPECT_EQ(capture->Texts(Engine::LogLevel::Error), std::vector<std::string>{});
}

TEST_F(GameSound, TheMenuSwitchesTurnMusicAndSoundOffAndStayOffAfterARestart) {
  ASSERT_NO_FATAL_FAILURE(StartAtTheFirstLevel());
  ASSERT_NE(Toggle("UIBMusicToggle"), nullptr);
  ASSERT_NE(Toggle("UIBSoundToggle"), nullptr);
  // Both switches start in the on state, so one click each turns them off.
  Toggle("UIBMusicToggle")->OnButtonClickCallback();
  Toggle("UIBSoundToggle")->OnButtonClickCallback();
  EXPECT_EQ(Playing("Music"), 0);
  EXPECT_EQ(Label("UIBMusicToggle"), "MUSIC OFF");
  EXPECT_EQ(Label("UIBSoundToggle"), "SOUND OFF");
  ASSERT_NO_FATAL_FAILURE(ReachTheBoard());
  Merge();
  EXPECT_EQ(Playing("Merge"), 0);

  ASSERT_NO_FATAL_FAILURE(StartAtTheFirstLevel());  // a new run on the same data folder
  // The stored value marks a switch as off: both keys read 1 while the labels say OFF.
  EXPECT_EQ(Engine::PlayerPrefs::GetInt("GAME_MUSIC_CONTROLLER"), 1);
  EXPECT_EQ(Engine::PlayerPrefs::GetInt("GAME_SOUNDFX_CONTROLLER"), 1);
  EXPECT_EQ(Playing("Music"), 0);
  EXPECT_EQ(Label("UIBMusicToggle"), "MUSIC OFF");
  EXPECT_EQ(Label("UIBSoundToggle"), "SOUND OFF");
  ASSERT_NO_FATAL_FAILURE(Cast());
  EXPECT_EQ(Playing("Cast"), 0);

  // One click has to bring the sound back, which holds only if the switch took its state from the
  // stored setting and did not assume it was on.
  Toggle("UIBMusicToggle")->OnButtonClickCallback();
  Toggle("UIBSoundToggle")->OnButtonClickCallback();
  EXPECT_EQ(Playing("Music"), 1);
  EXPECT_EQ(Label("UIBMusicToggle"), "MUSIC ON");
  ASSERT_NO_FATAL_FAILURE(Cast());
  // Still one, although a cast was also made while the sound was off: that one is not played late.
  EXPECT_EQ(Playing("Cast"), 1);

  // A third run checks the other direction, that switching back on is remembered too.
  ASSERT_NO_FATAL_FAILURE(StartAtTheFirstLevel());
  EXPECT_EQ(Playing("Music"), 1);
  EXPECT_EQ(Label("UIBSoundToggle"), "SOUND ON");
}

}  // namespace
