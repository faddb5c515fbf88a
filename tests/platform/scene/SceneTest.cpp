// Asynchronous scene loads: progress held at 0.9 until activation, notifications in order,
// reloads, and loads that cannot happen.
#include <fstream>

#include "support/EngineFixture.h"
#include "support/Probe.h"
#include "support/ScratchFolder.h"
#include "platform/object/World.h"
#include "platform/scene/SceneManager.h"

using namespace Engine;
using namespace EngineTest;

namespace {

// Starts each test with an empty journal and with handlers on both scene events. They append to
// one list in the order the events are raised, so a test can compare unloads and loads as a single
// sequence.
class Scenes : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    RegisterTestTypes();
    Journal().clear();
    SceneManager::sceneLoaded().Add([this](Scene* s, LoadSceneMode m) {
      events.push_back("loaded " + s->name() + (m == LoadSceneMode::Additive ? " additive" : ""));
    });
    SceneManager::sceneUnloaded().Add([this](Scene* s) { events.push_back("unloaded " + s->name()); });
  }
  std::vector<std::string> events;
};

TEST_F(Scenes, FirstSceneIsAnnouncedToo) {
  // The handlers were added in SetUp, before Boot, so this load is recorded too. No unload comes
  // before it, because no scene was loaded yet.
  ASSERT_TRUE(runtime->Boot());  // the first scene of the build list
  EXPECT_EQ(events, (std::vector<std::string>{"loaded Empty"}));
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Empty");
}

TEST_F(Scenes, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  ASSERT_TRUE(SceneManager::LoadScene("Empty"));
  // Drops the "loaded Empty" of the synchronous load, so the final comparison covers only what the
  // asynchronous one raises.
  events.clear();
  auto op = SceneManager::LoadSceneAsync("Refs");
  // This has to be set before the first Step: a load left alone is done after a single Step, as
  // the additive test below shows.
  op->allowSceneActivation = false;
  EXPECT_FLOAT_EQ(op->progress(), 0.0f);
  // Three steps are more than a load needs, so 0.9 is shown to be held and not just passed
  // through.
  Step(3);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Empty");
  op->allowSceneActivation = true;
  Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(events, (std::vector<std::string>{"unloaded Empty", "loaded Refs"}));
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Refs");
}

TEST_F(Scenes, OldObjectsAreDisabledBeforeTheNewOnesAreCreated) {
  ASSERT_TRUE(SceneManager::LoadScene("Refs"));
  // The first load also journals "pawn.Awake". Left in, that entry would be found first and the
  // order check would look at the wrong load.
  Journal().clear();
  auto op = SceneManager::LoadSceneAsync("Refs");  // reloading the loaded scene
  Step();
  ASSERT_TRUE(op->isDone());
  auto& j = Journal();
  auto firstEnable = std::find(j.begin(), j.end(), "pawn.Awake");
  auto lastDestroy = std::find(j.rbegin(), j.rend(), "hero-hand.OnDestroy");
  ASSERT_NE(firstEnable, j.end());
  ASSERT_NE(lastDestroy, j.rend());
  // base() of a reverse iterator points one past its element, so the left side is the destroy
  // index plus one, and the right side adds one to match. With the last destroy at 4 and the first
  // Awake at 7 this compares 5 < 8.
  EXPECT_LT(std::distance(j.begin(), lastDestroy.base()), std::distance(j.begin(), firstEnable) + 1);
  EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(Scenes, AdditiveLoadKeepsTheLoadedScene) {
  ASSERT_TRUE(SceneManager::LoadScene("Empty"));
  auto op = SceneManager::LoadSceneAsync("Refs", LoadSceneMode::Additive);
  Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(SceneManager::sceneCount(), 2);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Empty");
  // Only the last entry is compared, since the list still begins with the load of Empty.
  EXPECT_EQ(events.back(), "loaded Refs additive");
}

TEST_F(Scenes, LoadsThatCannotHappenAreDoneFailedAndLeaveTheSceneAlone) {
  ASSERT_TRUE(SceneManager::LoadScene("Empty"));
  // Even a load that is refused gives back an operation to poll, and a caller learns of the
  // failure from failed(), not from a null result.
  for (const char* name : {"NotInBuild", "Missing", "Malformed"}) {
    auto op = SceneManager::LoadSceneAsync(name);
    Step();
    EXPECT_TRUE(op->isDone()) << name;
    EXPECT_TRUE(op->failed()) << name;
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Empty") << name;
  }
  EXPECT_TRUE(capture->Contains(LogLevel::Error, "Scene 'NotInBuild' is not in the build list"));
  EXPECT_TRUE(capture->Contains(LogLevel::Error, "scenes/Missing.json: file not found"));
  EXPECT_TRUE(capture->Contains(LogLevel::Error, "scenes/Malformed.json: malformed JSON"));
}

TEST_F(Scenes, AFailedLoadRaisesNothingAndNamesTheScene) {
  Testing::ScratchFolder content;
  std::filesystem::create_directories(content / "scenes");
  // "Gone" is listed here but gets no file. Each ofstream is a temporary that closes at the end of
  // its statement, so the files are complete before StartRuntime.
  std::ofstream(content / "build.json") << R"({"scenes": ["Good", "Gone", "Garbled", "NotAScene", "NoObjects", "Huge"]})";
  std::ofstream(content / "scenes" / "Good.json") << R"({"objects": [{"name": "Here"}]})";
  std::ofstream(content / "scenes" / "Garbled.json") << R"({"objects": [)";
  std::ofstream(content / "scenes" / "NotAScene.json") << "[1, 2]";
  std::ofstream(content / "scenes" / "NoObjects.json") << R"({"objects": 3})";
  // The brackets balance, so what this file tries is 300 levels of nesting, which must end as an
  // ordinary failed load.
  std::ofstream(content / "scenes" / "Huge.json") << std::string(300, '[') + std::string(300, ']');
  StartRuntime(content.Path());
  std::vector<std::string> seen;
  SceneManager::sceneLoaded().Add([&seen](Scene* s, LoadSceneMode) { seen.push_back("loaded " + s->name()); });
  SceneManager::sceneUnloaded().Add([&seen](Scene* s) { seen.push_back("unloaded " + s->name()); });
  ASSERT_TRUE(SceneManager::LoadScene("Good"));
  seen.clear();
  for (const char* name : {"Gone", "Garbled", "NotAScene", "NoObjects", "Huge"}) {
    // Cleared for each name, so an error found below was logged in this round.
    capture->Clear();
    auto op = SceneManager::LoadSceneAsync(name);
    Step();
    EXPECT_TRUE(op->isDone() && op->failed()) << name;
    EXPECT_FALSE(SceneManager::LoadScene(name)) << name;
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "Scene '" + std::string(name) + "' could not be read")) << name;
    EXPECT_EQ(seen, std::vector<std::string>{}) << name;
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Good") << name;
    // The object, and not only the scene's name, must have survived the failed loads.
    EXPECT_NE(GameObject::Find("Here"), nullptr) << name;
  }
}

}  // namespace
