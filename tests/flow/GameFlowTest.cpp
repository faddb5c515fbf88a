// The game's spine on its real content: start-up, the boot loader, level loads, the
// level-flow events and their SDK reports, and progress across runs.
#include "FlowFixture.h"
#include "flow/BootSceneLoader.h"
#include "flow/GameBehaviour.h"
#include "flow/MarlowenManager.h"
#include "platform/content/Template.h"
#include "platform/object/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "support/ContextFixture.h"

using namespace Game::Scripts;
using namespace FlowTest;
using Engine::LogLevel;

namespace {

// Boots the real content and steps it until an expected log line appears, then checks the log, the
// active scene, the level data and the reports in sdk-events.jsonl. RunUntil searches the whole
// capture by substring before each step, so it also finds lines logged before the call. With
// winsEachLevel set, the fixture raises the level-complete event after 120 playing frames in a
// row, which carries the run from level to level. Saved progress is written and the store closed
// before StartGame, because the run has to find it when it starts.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream s(text);
  for (std::string line; std::getline(s, line);)
    if (!line.empty()) out.push_back(line);
  return out;
}

class GameFlow : public FlowFixture {};

TEST_F(GameFlow, StartUpRaisesDataLoadedThenSceneLoadedBeforeAnySceneObject) {
  StartGame();
  auto texts = capture->Texts();
  // A line that is not found gives texts.size(), so the two comparisons together prove that both
  // events were logged, not only their order.
  auto at = [&](const std::string& t) { return std::find(texts.begin(), texts.end(), t) - texts.begin(); };
  EXPECT_LT(at("GameEvent : OnDataLoaded"), at("GameEvent : OnSceneLoaded"));
  EXPECT_LT(at("GameEvent : OnSceneLoaded"), static_cast<long>(texts.size()));
  ASSERT_NE(gm(), nullptr);
  EXPECT_EQ(Engine::Time::targetFrameRate(), 120);
  EXPECT_EQ(gm()->gameObject()->scene(), runtime->world().persistentScene());
  EXPECT_EQ(Engine::SceneManager::GetActiveScene()->name(), "Boot");
}

TEST_F(GameFlow, BootLoaderLoadsTheLevelOnItsThirdFrameWhenTheSdkIsReady) {
  StartGame();
  const auto frame = RunUntil("GameEvent : OnSceneLoadBegin", 10);
  EXPECT_EQ(frame, 3);
  Step();
  EXPECT_EQ(Engine::SceneManager::GetActiveScene()->name(), "Level01");
  EXPECT_EQ(gm()->LevelDataManagerReference()->SceneTitle, "SCENE 01");  // from sequence number 1
  EXPECT_TRUE(BootSceneLoader::Instance);  // the boot loader survives the load
}

TEST_F(GameFlow, BootLoaderGivesUpWaitingForTheSdkAfterItsMaximum) {
  // The SDK delay far outlasts the loader's own wait, so the timeout and not readiness starts the
  // load.
  StartGame(/*sdkDelay=*/100.0f);
  const auto frame = RunUntil("GameEvent : OnSceneLoadBegin", 400);
  // 3 s at 60 frames a second, counted down from the second frame.
  EXPECT_GE(frame, 180);
  // Three seconds at 60 frames make 180; the bound leaves three frames for the late start of the
  // count and for rounding.
  EXPECT_LE(frame, 183);
  EXPECT_TRUE(capture->Contains("the publisher SDK is not ready"));
  // Level events before the SDK is ready are not reported.
  RunUntil("GameEvent : OnLevelStarted", 200);
  EXPECT_FALSE(capture->Contains("Marlowen : LevelStarted"));
}

TEST_F(GameFlow, LevelEventsAreReportedWithTheLevelNumberAndProgressSurvivesARestart) {
  winsEachLevel = true;
  StartGame();
  ASSERT_GE(RunUntil("Marlowen : LevelComplete(1)", 600), 0);
  ASSERT_GE(RunUntil("Marlowen : LevelStarted(2)", 600), 0);
  EXPECT_TRUE(capture->Contains("IsPlayingTheLevel = True"));
  EXPECT_TRUE(capture->Contains("IsPlayingTheLevel = False"));
  auto lines = Lines(ReadFile(dataDir() / "sdk-events.jsonl"));
  std::vector<std::string> levelLines;
  for (auto& l : lines)
    if (l.find("Level") != std::string::npos) levelLines.push_back(l);
  // Level 2 has a start and no completion because the run stops as soon as the start is logged,
  // long before the 120 playing frames a win takes.
  EXPECT_EQ(levelLines, (std::vector<std::string>{R"({"event":"LevelStarted","level":1})",
                                                  R"({"event":"LevelCompleted","level":1})",
                                                  R"({"event":"LevelStarted","level":2})"}));
  // A second run on the same folder starts from the saved level.
  StartGame();
  ASSERT_GE(RunUntil("Marlowen : LevelStarted(2)", 600), 0);
  EXPECT_EQ(Engine::SceneManager::GetActiveScene()->name(), "Level02");
}

TEST_F(GameFlow, LevelListLoopsFromTheLoopingStartIndex) {
  winsEachLevel = true;
  // Saved progress at the last of eight levels; the content loops from index 1.
  {
    Engine::Testing::TestContext seeding;  // an earlier run that left this progress behind
    Engine::PlayerPrefs::Open(dataDir());
    // Index 7 is the eighth level, counted from 0; the incremental counter gives the reported
    // number 7 + 1 = 8.
    Engine::PlayerPrefs::SetInt("LEVEL_INDEX", 7);
    Engine::PlayerPrefs::SetInt("INCREMENTAL_LEVEL_INDEX", 7);
    Engine::PlayerPrefs::Close();
  }
  StartGame();
  ASSERT_GE(RunUntil("Marlowen : LevelComplete(8)", 600), 0);
  ASSERT_GE(RunUntil("Marlowen : LevelStarted(9)", 600), 0);
  EXPECT_EQ(Engine::SceneManager::GetActiveScene()->name(), "Level02");
  auto* data = gm()->LevelDataManagerReference();
  // Completing index 7 of 8 wraps to the looping start 1 and adds one finished loop, while the
  // reported number goes on to 9.
  EXPECT_EQ(data->GetSceneIndex()->GetData(), 1);
  EXPECT_EQ(data->GetNumberOfGameLoopComplete()->GetData(), 1);
  EXPECT_EQ(data->SceneTitle, "SCENE 10");  // sequence 1 + 8 x 1 + 1
}

TEST_F(GameFlow, TheTitleComesFromTheSequenceNumberAcrossLoops) {
  {
    Engine::Testing::TestContext seeding;  // an earlier run that left this progress behind
    Engine::PlayerPrefs::Open(dataDir());
    // Only these two values are seeded: the title depends on the level index and the finished
    // loops, not on the incremental counter.
    Engine::PlayerPrefs::SetInt("LEVEL_INDEX", 3);
    Engine::PlayerPrefs::SetInt("NUMBER_OF_LEVEL_LOOP_COMPLETE", 2);
    Engine::PlayerPrefs::Close();
  }
  StartGame();
  ASSERT_GE(RunUntil("Scene 'Level04' loaded", 10), 0);
  EXPECT_EQ(gm()->LevelDataManagerReference()->SceneTitle, "SCENE 20");  // 3 + 8 x 2 + 1
}

TEST_F(GameFlow, WithoutTheLogFlagReportsAreSentButNotLogged) {
  StartGame();
  ASSERT_GE(RunUntil("Scene 'Level01' loaded", 10), 0);
  // The flag is cleared as soon as the scene is loaded, before the game reports the level start
  // itself; a line already logged would fail the check below.
  MarlowenManager::Instance->_invokeLogForEvent = false;
  gm()->OnLevelStartedEvent()->Raise();
  EXPECT_FALSE(capture->Contains("Marlowen : LevelStarted"));
  EXPECT_NE(ReadFile(dataDir() / "sdk-events.jsonl").find(R"({"event":"LevelStarted","level":1})"), std::string::npos);
}

TEST_F(GameFlow, StartingFromALevelSceneVisitsTheSplashSceneOnce) {
  StartGame(0, "Level03");
  Step();  // the game manager's first frame
  ASSERT_GE(RunUntil("GameEvent : OnSceneLoadBegin", 30), 0);
  // With no saved progress the splash scene leads to the first level, not back to the Level03 the
  // run began in.
  EXPECT_EQ(Engine::SceneManager::GetActiveScene()->name(), "Level01");
  EXPECT_EQ(capture->Count("BootSceneLoader : waiting"), 1u);
}

TEST_F(GameFlow, GarbagePreferencesAreMovedAsideAndTheGameStartsFromLevelOne) {
  {
    // The inner scope closes the stream, so the bytes are written out before the game opens the
    // file.
    std::ofstream junk(dataDir() / "prefs.sqlite", std::ios::binary);
    junk << "this is not a database, just garbage bytes........................................";
  }
  StartGame();
  EXPECT_TRUE(capture->Contains(LogLevel::Warning, "prefs.sqlite"));
  ASSERT_GE(RunUntil("Marlowen : LevelStarted(1)", 300), 0);
  bool keptAside = false;
  for (auto& e : std::filesystem::directory_iterator(dataDir()))
    if (e.path().filename().string().find("corrupt") != std::string::npos) keptAside = true;
  EXPECT_TRUE(keptAside);
}

class Recorder : public GameBehaviour {
 public:
  std::vector<std::string> seen;

 protected:
  void OnLevelStarted() override {
    GameBehaviour::OnLevelStarted();
    seen.push_back("started");
  }
};

TEST_F(GameFlow, ComponentDisabledAndEnabledAgainHearsEachEventOnce) {
  StartGame();
  auto* r = Engine::GameObject::Create("Rec")->AddComponent<Recorder>();
  Engine::GameObject::DontDestroyOnLoad(r->gameObject());
  EXPECT_TRUE(r->IsRegistered());
  // The first raise falls while the component is disabled and must go unheard; the second must be
  // heard once, which also rules out a double subscription after enabling.
  r->set_enabled(false);
  EXPECT_FALSE(r->IsRegistered());
  gm()->OnLevelStartedEvent()->Raise();
  r->set_enabled(true);
  gm()->OnLevelStartedEvent()->Raise();
  EXPECT_EQ(r->seen, (std::vector<std::string>{"started"}));
  EXPECT_TRUE(gm()->IsPlayingTheLevel());
  gm()->OnLevelFailedEvent()->Raise();
  EXPECT_FALSE(gm()->IsPlayingTheLevel());
}

TEST_F(GameFlow, SkipLevelWithoutLoadingOnlyAdvancesTheProgression) {
  StartGame();
  // No frame runs after this call, so the checks see its immediate effect: index 0 becomes 1 and
  // no load begins.
  gm()->SkipLevel(false);
  EXPECT_EQ(gm()->LevelDataManagerReference()->GetSceneIndex()->GetData(), 1);
  EXPECT_EQ(capture->Count("GameEvent : OnSceneLoadBegin"), 0u);
  EXPECT_EQ(Engine::SceneManager::GetActiveScene()->name(), "Boot");
}

TEST_F(GameFlow, ASecondGameManagerDestroysItselfAndLeavesTheFirst) {
  StartGame();
  GameManager* first = gm();
  Engine::GameObject* copy = Engine::Instantiate(Engine::Resources::Load<Engine::Template>("GameManager"));
  // The Ref turns false once the object is destroyed, where the plain pointer would dangle after
  // the step.
  Engine::Ref<Engine::GameObject> copyRef(copy);
  Step();
  EXPECT_FALSE(copyRef);
  EXPECT_EQ(gm(), first);
}

}  // namespace
