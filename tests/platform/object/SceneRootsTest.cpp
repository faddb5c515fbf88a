// A scene's roots through removals in any order: what is left keeps its order, counts and
// look-ups stay right, in the frame of the removal and after the end-of-frame tidy-up.
#include "support/EngineFixture.h"
#include "platform/object/GameObject.h"
#include "platform/object/World.h"

using namespace Engine;

namespace {

class SceneRoots : public EngineTest::EngineFixture {
 protected:
  std::vector<std::string> Names(const Scene* scene) {
    std::vector<std::string> out;
    for (GameObject* g : scene->GetRootGameObjects()) out.push_back(g->name());
    return out;
  }
};

struct Removal {
  const char* what;
  std::vector<int> removed;  // indices of r0..r7, in the order they go
  bool deferred;             // Destroy (end of frame) rather than DestroyImmediate
};
const Removal kRemovals[] = {
    {"the first", {0}, false},
    {"the last", {7}, true},
    {"from the front, one by one", {0, 1, 2, 3, 4}, false},
    {"from the back", {7, 6, 5, 4, 3, 2}, true},
    {"scattered", {3, 0, 6, 1}, true},
    {"all of them", {4, 2, 0, 1, 3, 5, 6, 7}, false},
};

TEST_F(SceneRoots, RemovalsInAnyOrderKeepTheOthersInOrder) {
  for (const Removal& r : kRemovals) {
    SCOPED_TRACE(r.what);
    Scene* scene = World::Current()->CreateScene(r.what, -1);
    World::Current()->SetActiveScene(scene);
    std::vector<GameObject*> roots;
    for (int i = 0; i < 8; ++i) roots.push_back(GameObject::Create("r" + std::to_string(i)));
    std::vector<std::string> expected;
    for (int i = 0; i < 8; ++i)
      if (std::find(r.removed.begin(), r.removed.end(), i) == r.removed.end()) expected.push_back("r" + std::to_string(i));
    for (int i : r.removed) {
      if (r.deferred) GameObject::Destroy(roots[static_cast<std::size_t>(i)]);
      else GameObject::DestroyImmediate(roots[static_cast<std::size_t>(i)]);
    }
    if (!r.deferred) {
      EXPECT_EQ(Names(scene), expected);  // before the tidy-up too
    }
    Step();
    EXPECT_EQ(Names(scene), expected);
    EXPECT_EQ(scene->rootCount(), expected.size());
    for (const std::string& name : expected) EXPECT_NE(GameObject::Find(name), nullptr) << name;
    // New roots go after the survivors, and can be removed again.
    GameObject* late = GameObject::Create("late");
    expected.push_back("late");
    EXPECT_EQ(Names(scene), expected);
    GameObject::DestroyImmediate(late);
    expected.pop_back();
    EXPECT_EQ(Names(scene), expected);
    World::Current()->UnloadScene(scene);
  }
}

TEST_F(SceneRoots, ARootThatBecomesAChildAndARootAgainGoesLast) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  GameObject::Create("c");
  a->transform()->SetParent(b->transform());
  Scene* scene = a->scene();
  EXPECT_EQ(Names(scene), (std::vector<std::string>{"b", "c"}));
  Step();
  a->transform()->SetParent(nullptr);
  EXPECT_EQ(Names(scene), (std::vector<std::string>{"b", "c", "a"}));
  GameObject::DontDestroyOnLoad(b);
  EXPECT_EQ(Names(scene), (std::vector<std::string>{"c", "a"}));
  EXPECT_EQ(Names(World::Current()->persistentScene()), (std::vector<std::string>{"b"}));
}

}  // namespace
