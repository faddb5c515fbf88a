// The five run-long singletons of the game's start-up on its real content: the scheduler,
// the central delay, the game manager, the SDK bridge and the boot loader.
#include <functional>
#include <string>
#include <vector>

#include "FlowFixture.h"
#include "core/scheduling/BatchedUpdate.h"
#include "core/scheduling/CentralDelay.h"
#include "flow/BootSceneLoader.h"
#include "flow/MarlowenManager.h"
#include "platform/app/StartupHooks.h"
#include "platform/object/World.h"
#include "platform/scene/SceneManager.h"

using namespace Game::Scripts;
using namespace FlowTest;
using com::brenhal::core::BatchedUpdate;
using com::brenhal::core::CentralDelay;

namespace {

// Drives five component types through one table of functions, so that a single loop can treat them
// alike. One test compares the full list of start-up hooks; the other loads a level, adds a second
// copy of each component, expects the copy to go while the first stays, then ends the run and
// looks for cleared handles. The copies are added once Level01 has loaded, so surviving that load
// is checked too.
struct Singleton {
  std::string name;
  std::function<Engine::Behaviour*()> instance;
  std::function<Engine::ObjectHandle()> handle;
  std::function<Engine::Behaviour*(Engine::GameObject*)> addTo;
};

// The lambdas read T::Instance at the moment of the call, so the table holds no pointer that could
// go stale and still works after the run has ended.
template <typename T>
Singleton Of(const char* name) {
  return {name, [] { return T::Instance.get(); }, [] { return T::Instance.handle(); },
          [](Engine::GameObject* go) -> Engine::Behaviour* { return go->AddComponent<T>(); }};
}

std::vector<Singleton> TheFive() {
  return {Of<BatchedUpdate>("BatchedUpdate"), Of<CentralDelay>("CentralDelay"), Of<GameManager>("GameManager"),
          Of<MarlowenManager>("MarlowenManager"), Of<BootSceneLoader>("BootSceneLoader")};
}

class RunLongSingletons : public FlowFixture {};

TEST_F(RunLongSingletons, StartUpHooksRunTheSchedulerThenTheCentralDelayThenTheGameManager) {
  EXPECT_EQ(Engine::StartupHooks::Names(), (std::vector<std::string>{"BatchedUpdate", "CentralDelay", "GameManager"}));
}

TEST_F(RunLongSingletons, ADuplicateInALevelSceneDestroysItselfAndEveryInstanceIsForgottenAtTheEndOfTheRun) {
  StartGame();
  ASSERT_GE(RunUntil("Scene 'Level01' loaded", 10), 0);
  Engine::Scene* persistent = runtime->world().persistentScene();
  for (const Singleton& s : TheFive()) {
    Engine::Behaviour* first = s.instance();
    ASSERT_NE(first, nullptr) << s.name;
    EXPECT_EQ(first->gameObject()->scene(), persistent) << s.name;  // survived the level load

    // Cleared for each type, so the count below covers this copy alone.
    capture->Clear();
    Engine::Behaviour* copy = s.addTo(Engine::GameObject::Create(s.name + " copy"));
    Engine::Ref<Engine::GameObject> copyObject(copy->gameObject());
    EXPECT_EQ(capture->Count(s.name + " : an instance already exists; this one is destroyed"), 1u) << s.name;
    // The duplicate is reported while it is being added, but its object is checked only after a
    // frame has run.
    Step();
    EXPECT_FALSE(copyObject) << s.name;
    EXPECT_EQ(s.instance(), first) << s.name;
  }
  EXPECT_EQ(capture->Texts(Engine::LogLevel::Error), std::vector<std::string>{});

  runtime.reset();
  for (const Singleton& s : TheFive()) EXPECT_EQ(s.handle(), Engine::ObjectHandle{}) << s.name;
}

}  // namespace
