// The life cycle as the object-model header states it, checked with a probe that records
// every call.
#include "support/EngineFixture.h"
#include "support/Probe.h"
#include "platform/object/World.h"
#include "platform/scene/SceneManager.h"

using namespace Engine;
using namespace EngineTest;

namespace {
using Calls = std::vector<std::string>;

// Drives objects through creation, activation, destruction and scene loads, and compares the order
// of the recorded calls with an expected list. Probes append their label and the call's name to
// one shared journal; SetUp empties it, and Take hands over what has gathered and empties it
// again, so a comparison covers just the calls since the last Take. Calls that run inside
// AddComponent or SetActive can be read before a Step, frame hooks after it.
class LifeCycle : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    RegisterTestTypes();
    Journal().clear();
  }
  // Sets the label and execution order after adding the probe, which is early enough because the
  // order matters from the first frame on. The loop turns "probe.Awake" into "a.Awake" by keeping
  // what follows the five letters. It renames whatever has the default label, so other unlabelled
  // probes must have no entries in the journal.
  Probe* AddProbe(GameObject* go, const std::string& label, int order = 0) {
    // Label before the calls: AddComponent runs Awake/OnEnable at once.
    Journal().push_back("add " + label);
    Probe* p = go->AddComponent<Probe>();
    p->label = label;
    p->order = order;
    // Relabel the two calls that ran with the default label.
    for (auto& e : Journal())
      if (e.rfind("probe.", 0) == 0) e = label + e.substr(5);
    return p;
  }
  Calls Take() {
    Calls c = Journal();
    Journal().clear();
    return c;
  }
};

TEST_F(LifeCycle, AddComponentRunsCreationAndEnableAtOnceThenStartBeforeFirstUpdate) {
  GameObject* go = GameObject::Create("A");
  AddProbe(go, "a");
  EXPECT_EQ(Take(), (Calls{"add a", "a.Awake", "a.OnEnable"}));
  Step();
  EXPECT_EQ(Take(), (Calls{"a.Start", "a.Update", "a.LateUpdate"}));
  Step();
  EXPECT_EQ(Take(), (Calls{"a.Update", "a.LateUpdate"}));
}

TEST_F(LifeCycle, InactiveObjectDefersCreationToFirstActivation) {
  GameObject* parent = GameObject::Create("P");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("C");
  // Parented before the probe is added, so the probe joins an object that is inactive through its
  // parent and its Awake waits.
  child->transform()->SetParent(parent->transform());
  AddProbe(child, "c");
  Step();
  EXPECT_EQ(Take(), (Calls{"add c"}));
  parent->SetActive(true);
  EXPECT_EQ(Take(), (Calls{"c.Awake", "c.OnEnable"}));
  parent->SetActive(false);
  parent->SetActive(true);
  // Awake has run once and is not repeated. Start is still owed, since no frame has passed, and
  // comes with the next Step.
  EXPECT_EQ(Take(), (Calls{"c.OnDisable", "c.OnEnable"}));
  Step();
  EXPECT_EQ(Take(), (Calls{"c.Start", "c.Update", "c.LateUpdate"}));
}

TEST_F(LifeCycle, ExecutionOrderThenEnableOrder) {
  GameObject* go = GameObject::Create("A");
  AddProbe(go, "late", 5);
  AddProbe(go, "first", -100000);
  AddProbe(go, "zero1");
  AddProbe(go, "zero2");
  Take();
  Step();
  Calls c = Take();
  Calls updates;
  for (auto& e : c)
    if (e.find(".Update") != std::string::npos) updates.push_back(e);
  // Added as 5, -100000, 0, 0: the lowest order runs first and the two zeros keep the order they
  // were added in.
  EXPECT_EQ(updates, (Calls{"first.Update", "zero1.Update", "zero2.Update", "late.Update"}));
}

TEST_F(LifeCycle, DisableStopsUpdatesAndReenableResumesWithoutSecondStart) {
  GameObject* go = GameObject::Create("A");
  Probe* p = AddProbe(go, "a");
  Step();
  Take();
  p->set_enabled(false);
  Step();
  p->set_enabled(true);
  Step();
  EXPECT_EQ(Take(), (Calls{"a.OnDisable", "a.OnEnable", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifeCycle, DestroyIsDeferredDisableBeforeDestroyAndNoStartWhenDestroyedFirst) {
  GameObject* go = GameObject::Create("A");
  Probe* p = AddProbe(go, "a");
  Ref<Probe> ref(p);
  GameObject::Destroy(go);
  EXPECT_TRUE(ref);  // still there until the end of the frame
  Step();
  EXPECT_FALSE(ref);
  // No Start or Update: the object was marked for destruction before its first frame. An object
  // already started still gets the hooks of that frame, as the next test shows.
  EXPECT_EQ(Take(), (Calls{"add a", "a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifeCycle, DeferredDestroyStillRunsThisFramesHooksThenNothingMore) {
  GameObject* a = GameObject::Create("A");
  AddProbe(a, "a");
  Step();
  Take();
  GameObject::Destroy(a);
  Step();
  EXPECT_EQ(Take(), (Calls{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
  Step();
  EXPECT_TRUE(Take().empty());
}

class Spawner : public Behaviour {
 public:
  void Update() override {
    Journal().push_back("spawner.Update");
    if (!spawned) {
      spawned = true;
      auto* p = gameObject()->AddComponent<Probe>();
      // Set after AddComponent has run Awake and OnEnable, which is why those two appear under the
      // default label.
      p->label = "spawned";
    }
  }
  bool spawned = false;
};

TEST_F(LifeCycle, ComponentAddedDuringUpdateWaitsForTheNextFrame) {
  GameObject* go = GameObject::Create("A");
  go->AddComponent<Spawner>();
  Step();
  // The frame in progress gives the new probe neither Start nor LateUpdate, though LateUpdate
  // comes after the Update that added it.
  EXPECT_EQ(Take(), (Calls{"spawner.Update", "probe.Awake", "probe.OnEnable"}));
  Step();
  EXPECT_EQ(Take(), (Calls{"spawned.Start", "spawner.Update", "spawned.Update", "spawned.LateUpdate"}));
}

class SelfDestroying : public Probe {
 public:
  void Awake() override {
    Probe::Awake();
    GameObject::Destroy(gameObject());  // the duplicate-singleton pattern
  }
};

TEST_F(LifeCycle, AnObjectDestroyedInItsCreationNeverGetsItsFirstFrame) {
  GameObject* go = GameObject::Create("Dup");
  Ref<GameObject> ref(go);
  go->AddComponent<SelfDestroying>();
  Step(2);
  // OnEnable still follows the Awake that asked for destruction; the removal waits for the end of
  // the frame and Start is skipped.
  EXPECT_EQ(Take(), (Calls{"probe.Awake", "probe.OnEnable", "probe.OnDisable", "probe.OnDestroy"}));
  EXPECT_FALSE(ref);
}

class Toggler : public Probe {
 public:
  Probe* other = nullptr;
  void OnEnable() override {
    Probe::OnEnable();
    if (other) other->gameObject()->SetActive(false);  // edits the hierarchy from a callback
  }
};

TEST_F(LifeCycle, DeactivatingASiblingFromInsideActivationIsSafe) {
  GameObject* parent = GameObject::Create("P");
  parent->SetActive(false);
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  a->transform()->SetParent(parent->transform());
  b->transform()->SetParent(parent->transform());
  // The parent is inactive, so no callback runs yet and other can be set before the activation
  // that uses it.
  auto* t = a->AddComponent<Toggler>();
  t->label = "a";
  Probe* pb = AddProbe(b, "b");
  t->other = pb;
  Take();
  parent->SetActive(true);
  EXPECT_EQ(Take(), (Calls{"a.Awake", "a.OnEnable"}));  // b was switched off before its turn
  b->SetActive(true);
  EXPECT_EQ(Take(), (Calls{"b.Awake", "b.OnEnable"}));
}

TEST_F(LifeCycle, OnlyBehavioursOverridingAHookAreWalked) {
  EXPECT_EQ(HookMaskOf<Quiet>(), 0u);
  EXPECT_EQ(HookMaskOf<Probe>(), kHookUpdate | kHookLateUpdate);
  EXPECT_EQ(HookMaskOf<Spawner>(), kHookUpdate);
}

TEST_F(LifeCycle, SceneUnloadDisablesEverySceneObjectAndKeepsPersistentOnes) {
  ASSERT_TRUE(SceneManager::LoadScene("Empty"));
  GameObject* kept = GameObject::Create("Kept");
  AddProbe(kept, "kept");
  GameObject::DontDestroyOnLoad(kept);
  GameObject* gone = GameObject::Create("Gone");
  AddProbe(gone, "gone");
  Ref<GameObject> keptRef(kept), goneRef(gone);
  Take();
  std::vector<std::string> unloaded;
  // Added after the first load, so the list gets the unloading caused by the second load alone.
  SceneManager::sceneUnloaded().Add([&](Scene* s) { unloaded.push_back(s->name()); });
  ASSERT_TRUE(SceneManager::LoadScene("Empty"));
  // The kept object gets no call at all, not even a disable and enable.
  EXPECT_EQ(Take(), (Calls{"gone.OnDisable", "gone.OnDestroy"}));
  EXPECT_EQ(unloaded, (std::vector<std::string>{"Empty"}));
  EXPECT_TRUE(keptRef);
  EXPECT_FALSE(goneRef);
}

TEST_F(LifeCycle, SetParentKeepsWorldPlacement) {
  GameObject* p = GameObject::Create("P");
  p->transform()->set_position({10, 0, 0});
  p->transform()->set_rotation(Quaternion::Euler(0, 90, 0));
  p->transform()->set_localScale({2, 2, 2});
  GameObject* c = GameObject::Create("C");
  c->transform()->set_position({10, 0, 4});
  c->transform()->SetParent(p->transform());
  Vector3 w = c->transform()->position();
  EXPECT_NEAR(w.x, 10, 1e-4);
  EXPECT_NEAR(w.z, 4, 1e-4);
  // Scale 1 in the world under a parent of scale 2 needs a local scale of 0.5. Detaching with
  // false keeps the local values instead of the placement, so the last check still finds 0.5.
  Vector3 s = c->transform()->lossyScale();
  EXPECT_NEAR(s.x, 1, 1e-5);
  EXPECT_EQ(p->transform()->Find("C"), c->transform());
  c->transform()->SetParent(nullptr, false);
  EXPECT_NEAR(c->transform()->localScale().x, 0.5f, 1e-5);
}

// A component whose class has an IsAlive() of its own meaning (a dead health, a stopped
// particle system) is still found while the object itself lives.
class OwnAlive : public Behaviour {
 public:
  // Always false, so a look-up that took this for the object's own liveness would skip the
  // component.
  bool IsAlive() const { return false; }
};

TEST_F(LifeCycle, LookUpsTellObjectLivenessFromAComponentsOwnIsAlive) {
  GameObject* go = GameObject::Create("Holder");
  GameObject* child = GameObject::Create("Child");
  child->transform()->SetParent(go->transform());
  auto* own = go->AddComponent<OwnAlive>();
  auto* childOwn = child->AddComponent<OwnAlive>();
  EXPECT_EQ(go->GetComponent<OwnAlive>(), own);
  EXPECT_EQ(go->GetComponents<OwnAlive>(), std::vector<OwnAlive*>{own});
  EXPECT_EQ(go->GetComponentsInChildren<OwnAlive>(), (std::vector<OwnAlive*>{own, childOwn}));
  // Takes effect within the call, so the look-up misses it without a Step.
  GameObject::DestroyImmediate(own);
  EXPECT_EQ(go->GetComponent<OwnAlive>(), nullptr);
}

}  // namespace
