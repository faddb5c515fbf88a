// The singleton start-up: first wins, later ones destroy themselves, run-long ones survive
// scene loads, scene ones go with their scene, and no instance outlives its run.
#include <string>

#include "platform/object/SingletonBehaviour.h"
#include "platform/object/World.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineFixture.h"

using namespace Engine;
using namespace EngineTest;

namespace {

// Runs two singleton kinds through duplicates, scene loads, destruction and a restart of the
// runtime. Adding the component runs Awake at once, where ClaimInstance either records the object
// in the static Instance or reports a duplicate, whose object goes at the next Step. RunLong
// counts its set-ups only after a successful claim, which shows that a refused instance did no
// work. It uses the default lifetime and moves to the persistent scene, while PerScene stays in
// the loaded one.
class RunLong : public SingletonBehaviour<RunLong> {
 public:
  static constexpr const char* kSingletonName = "RunLong";
  int setUps = 0;

 protected:
  void Awake() override {
    if (!ClaimInstance()) return;
    ++setUps;
  }
};

class PerScene : public SingletonBehaviour<PerScene, Behaviour, SingletonLifetime::Scene> {
 public:
  static constexpr const char* kSingletonName = "PerScene";
};

// Follows the class's kSingletonName in the warning, so the full text for a second RunLong begins
// with "RunLong : an instance".
constexpr const char* kDuplicate = " : an instance already exists; this one is destroyed";

class Singleton : public EngineFixture {
 protected:
  // A fatal assertion returns only from this helper, so a failed load is recorded but the calling
  // test runs on.
  void LoadEmptyScene() { ASSERT_TRUE(SceneManager::LoadScene("Empty")); }
  template <typename T>
  static T* MakeOn(const std::string& name) {
    return GameObject::Create(name)->AddComponent<T>();
  }
};

TEST_F(Singleton, ALaterInstanceInASecondSceneDestroysItselfAndTheFirstStays) {
  LoadEmptyScene();
  RunLong* first = MakeOn<RunLong>("First");
  EXPECT_EQ(RunLong::Instance.get(), first);
  EXPECT_EQ(first->gameObject()->scene(), runtime->world().persistentScene());
  EXPECT_EQ(first->setUps, 1);

  LoadEmptyScene();
  // Drops what start-up and the loads logged, because the check below compares the whole list of
  // warnings.
  capture->Clear();
  RunLong* second = MakeOn<RunLong>("Second");
  // Taken while the object still exists: the raw pointer can't be used after the Step, but the Ref
  // then reads as empty.
  Ref<GameObject> secondObject(second->gameObject());
  EXPECT_EQ(capture->Texts(LogLevel::Warning), std::vector<std::string>{std::string("RunLong") + kDuplicate});
  EXPECT_EQ(second->setUps, 0);
  EXPECT_EQ(RunLong::Instance.get(), first);
  // A refused instance isn't moved to the persistent scene; it waits for its destruction in the
  // scene it was made in.
  EXPECT_NE(second->gameObject()->scene(), runtime->world().persistentScene());
  Step();
  EXPECT_FALSE(secondObject);
  EXPECT_EQ(RunLong::Instance.get(), first);
  LoadEmptyScene();
  EXPECT_EQ(RunLong::Instance.get(), first);  // survives the loads
}

TEST_F(Singleton, ASceneSingletonGoesWithItsSceneAndTheNextSceneHasItsOwn) {
  LoadEmptyScene();
  PerScene* first = MakeOn<PerScene>("First");
  EXPECT_EQ(PerScene::Instance.get(), first);
  EXPECT_NE(first->gameObject()->scene(), runtime->world().persistentScene());
  MakeOn<PerScene>("Duplicate");
  EXPECT_TRUE(capture->Contains(LogLevel::Warning, std::string("PerScene") + kDuplicate));
  Step();
  EXPECT_EQ(PerScene::Instance.get(), first);

  LoadEmptyScene();
  // get() alone could not tell a cleared Instance from one still holding a dead object's handle,
  // so the handle itself is compared.
  EXPECT_EQ(PerScene::Instance.handle(), ObjectHandle{});  // forgotten, not only dead
  PerScene* next = MakeOn<PerScene>("Next");
  EXPECT_EQ(PerScene::Instance.get(), next);
}

TEST_F(Singleton, CreateInstanceMakesOneObjectOnce) {
  LoadEmptyScene();
  RunLong* made = RunLong::CreateInstance("Made");
  ASSERT_NE(made, nullptr);
  // The second call returns the existing object before making anything, hence no object called
  // "Again" and no duplicate warning.
  EXPECT_EQ(RunLong::CreateInstance("Again"), made);
  EXPECT_EQ(GameObject::Find("Made"), made->gameObject());
  EXPECT_EQ(GameObject::Find("Again"), nullptr);
  EXPECT_TRUE(capture->Texts(LogLevel::Warning).empty());
}

TEST_F(Singleton, NoInstanceOutlivesItsRunOrItsDestruction) {
  LoadEmptyScene();
  RunLong* first = MakeOn<RunLong>("First");
  GameObject::Destroy(first->gameObject());
  Step();
  EXPECT_EQ(RunLong::Instance.handle(), ObjectHandle{});
  RunLong* replacement = MakeOn<RunLong>("Replacement");
  EXPECT_EQ(RunLong::Instance.get(), replacement);
  EXPECT_EQ(replacement->setUps, 1);

  // Instance is static and outlasts the runtime object, so ending the run has to clear it.
  // Otherwise the claim in the next run would meet a leftover handle.
  runtime.reset();
  EXPECT_EQ(RunLong::Instance.handle(), ObjectHandle{});
  StartRuntime(Fixtures("engine"));
  LoadEmptyScene();
  RunLong* nextRun = MakeOn<RunLong>("NextRun");
  EXPECT_EQ(RunLong::Instance.get(), nextRun);
  EXPECT_EQ(nextRun->setUps, 1);
}

}  // namespace
