// Content: data assets by name, templates copied with their inner references remapped,
// call lists, and bad content reported with file, object and field.
#include "support/EngineFixture.h"
#include "support/Probe.h"
#include "platform/content/ContentDatabase.h"
#include "platform/content/Template.h"
#include "platform/object/World.h"
#include "platform/scene/SceneManager.h"
#include "support/ScratchFolder.h"

#include <filesystem>
#include <utility>

using namespace Engine;
using namespace EngineTest;

namespace {

// Loads fixture assets, templates and scenes, then checks the objects that result and the error
// lines captured from the log. SetUp registers the component and asset types the content refers
// to, which has to happen before anything loads, and empties the journal where probes record their
// hooks and bound calls. Tests clear the journal again between phases so that each comparison
// covers one phase. The final test needs no runtime and checks how file paths are shown.
class Content : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    RegisterTestTypes();
    Journal().clear();
  }
};

TEST_F(Content, DataAssetsLoadOnceByNameWithFieldsAndCyclicReferences) {
  auto* a = Resources::Load<TestAsset>("AssetA");
  ASSERT_NE(a, nullptr);
  // A second load returns the same object, so anything that changes an asset changes it for every
  // user.
  EXPECT_EQ(a, Resources::Load<TestAsset>("AssetA"));
  EXPECT_EQ(a->number, 3);
  EXPECT_FLOAT_EQ(a->ratio, 0.5f);
  EXPECT_EQ(a->text, "hi");
  EXPECT_EQ(a->where, (Vector3{1, 2, 3}));
  EXPECT_EQ(a->list, (std::vector<int>{1, 2}));
  ASSERT_TRUE(a->other);
  EXPECT_EQ(a->other->number, 4);
  // The partner asset refers back to a and gets the object already being loaded, so the cycle
  // closes without a second copy or endless loading.
  EXPECT_EQ(a->other->other.get(), a);
  EXPECT_EQ(a->name(), "AssetA");
  EXPECT_EQ(capture->Texts(LogLevel::Error).size(), 0u);
}

TEST_F(Content, BadAssetIsReportedWithFileObjectAndFieldAndKeepsDefaults) {
  auto* bad = Resources::Load<TestAsset>("BadAsset");
  // Faulty fields do not cost the whole asset: the object is still returned, and each fault is
  // logged separately.
  ASSERT_NE(bad, nullptr);
  EXPECT_EQ(bad->number, 7);        // the good field still applies
  EXPECT_FLOAT_EQ(bad->ratio, 0);   // the bad one keeps its code default
  EXPECT_FALSE(bad->other);
  EXPECT_TRUE(capture->Contains(LogLevel::Error, "data/BadAsset.json: object 'BadAsset', field 'numbr': unknown field"));
  EXPECT_TRUE(capture->Contains(LogLevel::Error, "field 'ratio': expected a number, got a string"));
  EXPECT_TRUE(capture->Contains(LogLevel::Error, "field 'other': dangling reference: no asset or template named 'NoSuchAsset'"));
}

TEST_F(Content, MissingOrMalformedFilesGiveNullWithAnError) {
  EXPECT_EQ(Resources::Load<TestAsset>("Broken"), nullptr);
  EXPECT_TRUE(capture->Contains(LogLevel::Error, "data/Broken.json: malformed JSON"));
  EXPECT_EQ(Resources::Load<TestAsset>("Nothing"), nullptr);
  EXPECT_TRUE(capture->Contains(LogLevel::Error, "no data asset or template named 'Nothing'"));
  // The name exists but belongs to a data asset, so the request yields null and its own message
  // instead of a pointer of the wrong type.
  EXPECT_EQ(Resources::Load<Template>("AssetA"), nullptr);
  EXPECT_TRUE(capture->Contains(LogLevel::Error, "'AssetA' is not of the requested type"));
}

TEST_F(Content, TemplateCopiesAreDeepWithInnerReferencesRemapped) {
  auto* tpl = Resources::Load<Template>("Pawn");
  ASSERT_NE(tpl, nullptr);
  GameObject* one = Instantiate(tpl);
  GameObject* two = Instantiate(tpl, {3, 0, 0}, Quaternion::identity());
  ASSERT_TRUE(one && two);
  // Creation and enable ran inside Instantiate, root first, in hierarchy order.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"pawn.Awake", "pawn.OnEnable", "hand.Awake", "hand.OnEnable",
                                                 "pawn.Awake", "pawn.OnEnable", "hand.Awake", "hand.OnEnable"}));
  auto* h1 = one->GetComponent<Holder>();
  auto* h2 = two->GetComponent<Holder>();
  // The reference leads to the Hand inside the same copy, neither to the template's nor to the
  // other copy's.
  EXPECT_EQ(h1->probe.get(), one->transform()->Find("Hand")->gameObject()->GetComponent<Probe>());
  EXPECT_EQ(h2->probe.get(), two->transform()->Find("Hand")->gameObject()->GetComponent<Probe>());
  EXPECT_NE(h1->probe.get(), h2->probe.get());
  EXPECT_EQ(h1->asset.get(), h2->asset.get());  // assets are shared
  EXPECT_EQ(h1->pair.a, 5);
  EXPECT_EQ(h1->pair.b, "five");
  // Only the root was given a position; the child follows through the hierarchy.
  EXPECT_NEAR(two->transform()->Find("Hand")->position().x, 3, 1e-5);
  Journal().clear();
  h1->onPoke.Invoke();
  // One Invoke ran the calls in list order: the mark came first, then the target was deactivated,
  // which caused the OnDisable entry.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"hand.Mark(poked)", "hand.OnDisable"}));
  EXPECT_FALSE(h1->target->activeSelf());
  // The second copy has its own target, so poking the first leaves it active.
  EXPECT_TRUE(h2->target->activeSelf());
  Journal().clear();
  int runtimeCalls = 0;
  h1->onHit.AddListener([&](int, float) { ++runtimeCalls; });
  h1->onHit.Invoke(7, 0.5f);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"pawn.Hit(7,5)"}));
  // Listeners added at run time are called by the same Invoke as the calls bound in the content.
  EXPECT_EQ(runtimeCalls, 1);
  GameObject::DestroyImmediate(one->transform()->Find("Hand")->gameObject());
  h1->onPoke.Invoke();  // a call whose target is gone is skipped
}

TEST_F(Content, SceneWithTemplateInstanceOverridesAndReferencesIntoIt) {
  ASSERT_TRUE(SceneManager::LoadScene("Refs"));
  // Comparing the whole list with an empty one prints the unexpected messages when the test fails.
  EXPECT_EQ(capture->Texts(LogLevel::Error), std::vector<std::string>{});
  GameObject* hero = GameObject::Find("Hero");
  ASSERT_NE(hero, nullptr);
  EXPECT_NEAR(hero->transform()->position().x, 5, 1e-5);
  auto* watcher = GameObject::Find("Watcher")->GetComponent<Holder>();
  EXPECT_EQ(watcher->target.get(), hero);
  // The watcher refers to a component inside the template instance and sees the label this
  // instance carries, so the reference leads to the finished copy.
  EXPECT_EQ(watcher->probe->label, "hero-hand");
  // The inactive object was built but not created.
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "sleeper.Awake"), 0);
}

TEST_F(Content, BadSceneLoadsWhatItCanAndNamesEveryFault) {
  // Loading still counts as a success: faults inside a scene are logged, and the rest is built.
  ASSERT_TRUE(SceneManager::LoadScene("Bad"));
  EXPECT_NE(GameObject::Find("Good"), nullptr);
  // Ghost's component type is unknown, yet the object itself is kept.
  EXPECT_NE(GameObject::Find("Ghost"), nullptr);
  EXPECT_TRUE(capture->Contains(LogLevel::Error, "scenes/Bad.json: object 'Typo', component Probe, field 'lable': unknown field"));
  EXPECT_TRUE(capture->Contains(LogLevel::Error, "object 'Typo', component Probe, field 'order': expected an integer, got a string"));
  EXPECT_TRUE(capture->Contains(LogLevel::Error, "object 'Ghost', component NoSuchComponent: unknown component type 'NoSuchComponent'"));
  EXPECT_TRUE(capture->Contains(LogLevel::Error, "object 'Dangling', component Holder, field 'target': dangling reference: no object 'Nobody/Here'"));
  // The index in the field name tells which entry of the call list is at fault.
  EXPECT_TRUE(capture->Contains(LogLevel::Error, "field 'onPoke[0]': 'Good' has no bindable method 'Fly'"));
  auto* dangling = GameObject::Find("Dangling")->GetComponent<Holder>();
  EXPECT_FALSE(dangling->target);
  EXPECT_TRUE(dangling->asset);  // the good reference beside it still resolved
}

TEST_F(Content, ATemplateContainingItselfIsCutWithAnErrorInsteadOfRecursingForever) {
  GameObject* doll = Instantiate(Resources::Load<Template>("Matryoshka"));
  ASSERT_NE(doll, nullptr);
  // The outer doll is built, and the nested instance of itself is left out, so it has no children.
  EXPECT_EQ(doll->children().size(), 0u);
  EXPECT_TRUE(capture->Contains(LogLevel::Error, "template 'Matryoshka' contains an instance of itself"));
}

TEST(ContentPaths, FilesAreShownFromTheContentRootsParentWithOrWithoutTheFileSystem) {
  Testing::ScratchFolder scratch;
  std::filesystem::create_directories(scratch / "assets" / "scenes");
  std::filesystem::create_directories(scratch / "other");
  ContentDatabase db(scratch / "assets");
  // None of these files exists, and the data folder is missing too, so the shown path cannot
  // depend on finding them. The second case also needs its '..' resolved, and the last lies beside
  // the content root yet is still shown from the common parent.
  const std::pair<std::filesystem::path, std::string> cases[] = {
      {scratch / "assets" / "scenes" / "Boot.json", "assets/scenes/Boot.json"},
      {scratch / "assets" / "data" / ".." / "scenes" / "Boot.json", "assets/scenes/Boot.json"},
      {scratch / "assets" / "data" / "missing" / "Nothing.json", "assets/data/missing/Nothing.json"},
      {scratch / "other" / "Stray.json", "other/Stray.json"},
  };
  for (const auto& [path, shown] : cases) EXPECT_EQ(db.Shown(path), shown) << path;
}

}  // namespace
