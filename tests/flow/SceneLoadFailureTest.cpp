// The game flow on content that lacks scene files: a level that cannot be loaded is skipped
// as SkipLevel skips it, a list of which no level loads ends the run with a failure status,
// and a scene loaded from the command line is not traded for the splash scene.
#include "FlowFixture.h"
#include "platform/app/Application.h"
#include "platform/scene/SceneManager.h"

using namespace Game::Scripts;
using namespace FlowTest;
using Engine::LogLevel;

namespace {

class SceneLoadFailure : public FlowFixture {
 protected:
  // A copy of the game's content without the scene files of the given levels.
  void CopyContentWithout(std::initializer_list<const char*> scenes) {
    std::filesystem::copy(COMBOFORGE_ASSETS_DIR, content_.Path(), std::filesystem::copy_options::recursive);
    for (const char* scene : scenes) std::filesystem::remove(content_ / "scenes" / (std::string(scene) + ".json"));
  }
  void StartCopy() {
    StartRuntime(content_.Path());
    ASSERT_TRUE(runtime->Boot());
  }
  long At(const std::string& text) const {
    auto texts = capture->Texts();
    for (std::size_t i = 0; i < texts.size(); ++i)
      if (texts[i].find(text) != std::string::npos) return static_cast<long>(i);
    return -1;
  }
  std::size_t CountBetween(const std::string& text, long from, long to) const {
    auto texts = capture->Texts();
    std::size_t n = 0;
    for (long i = std::max(from, 0L); i < to && i < static_cast<long>(texts.size()); ++i)
      if (texts[static_cast<std::size_t>(i)].find(text) != std::string::npos) ++n;
    return n;
  }
  Engine::Testing::ScratchFolder content_;
};

TEST_F(SceneLoadFailure, ALevelWhoseSceneIsMissingIsSkippedAndARestartDoesNotMeetItAgain) {
  winsEachLevel = true;
  CopyContentWithout({"Level02"});
  StartCopy();
  ASSERT_GE(RunUntil("Marlowen : LevelStarted(3)", 1200), 0);
  EXPECT_EQ(Engine::SceneManager::GetActiveScene()->name(), "Level03");
  EXPECT_TRUE(capture->Contains(LogLevel::Error, "Scene 'Level02' could not be read"));
  const long failed = At("GameManager : the level scene 'Level02' could not be loaded; skipping to the next level");
  const long next = At("Scene 'Level03' loaded");
  ASSERT_GE(failed, 0);
  ASSERT_GT(next, failed);
  // The failed load announced nothing: the only scene-loaded event after it is Level03's.
  EXPECT_EQ(CountBetween("GameEvent : OnSceneLoaded", At("Loading scene 'Level02'"), next), 0u);
  EXPECT_EQ(gm()->LevelDataManagerReference()->GetSceneIndex()->GetData(), 2);
  EXPECT_FALSE(Engine::Application::IsQuitRequested());

  StartCopy();  // a second run on the same data folder
  ASSERT_GE(RunUntil("Scene 'Level03' loaded", 600), 0);
  EXPECT_EQ(At("Loading scene 'Level02'"), -1);
}

TEST_F(SceneLoadFailure, WhenNoLevelOfTheListCanBeLoadedTheGameSaysSoAndStopsWithAFailure) {
  CopyContentWithout({"Level01", "Level02", "Level03", "Level04", "Level05", "Level06", "Level07", "Level08"});
  StartCopy();
  ASSERT_GE(RunUntil("can be loaded; the game stops", 1200), 0);
  EXPECT_TRUE(capture->Contains(LogLevel::Error, "GameManager : none of the 8 levels of GameDataManager can be loaded; the game stops"));
  EXPECT_TRUE(Engine::Application::IsQuitRequested());
  EXPECT_EQ(Engine::Application::exitStatus(), Engine::Application::EXIT_NO_CONTENT);
  EXPECT_EQ(capture->Count("skipping to the next level"), 7u);
  EXPECT_EQ(Engine::SceneManager::GetActiveScene()->name(), "Boot");
}

TEST_F(SceneLoadFailure, AnotherSceneThatCannotLoadLeavesTheGameWhereItIsWithoutALoadedEvent) {
  CopyContentWithout({});
  StartCopy();
  ASSERT_GE(RunUntil("Marlowen : LevelStarted(1)", 120), 0);
  const std::size_t loadedBefore = capture->Count("GameEvent : OnSceneLoaded");
  bool called = false;
  gm()->LoadScene(com::brenhal::core::SceneReference("Nowhere"), nullptr, [&called] { called = true; }, 0.0f);
  Step(3);
  EXPECT_TRUE(capture->Contains(LogLevel::Error, "GameManager : the scene 'Nowhere' could not be loaded; the game stays in 'Level01'"));
  EXPECT_FALSE(called);
  EXPECT_EQ(capture->Count("GameEvent : OnSceneLoaded"), loadedBefore);
  EXPECT_EQ(Engine::SceneManager::GetActiveScene()->name(), "Level01");
  EXPECT_EQ(gm()->LevelDataManagerReference()->GetSceneIndex()->GetData(), 0);  // no skip
}

}  // namespace
