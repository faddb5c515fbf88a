// Item identity, the asset-level merge and the authoring check on load.
#include <memory>

#include "merge/MergeConstant.h"
#include "merge/MergeFixture.h"

using namespace MergeTest;

namespace {

using ItemAssets = MergeFixture;

TEST_F(ItemAssets, SameItemMeansTheVeryAssetOfTheSameCategory) {
  Merge::MergableItemAsset* jab = Item("Jab");
  Merge::MergableItemAsset* uppercut = Item("Uppercut");
  ASSERT_NE(jab, nullptr);
  // A twin: every field equal, another asset.
  auto twin = std::make_unique<TestMergeItem>();
  // All fields are copied, so if the twin is refused, only its being another object can be the
  // reason.
  twin->_category = jab->Category();
  twin->_itemLevel = jab->ItemLevel();
  twin->_name = jab->Name();
  twin->_color = jab->Colour();
  twin->_icon = jab->Icon();
  twin->_mergedItem = jab->MergedItem();
  auto orphan = std::make_unique<TestMergeItem>();  // no category
  // Given a merged item on purpose: the null result for the orphan then comes from its missing
  // category and not from having nothing to merge into.
  orphan->_mergedItem = Item("Hook");

  struct Case {
    const char* what;
    Merge::MergableItemAsset* self;
    Merge::MergableItemAsset* other;
    bool same;
    Merge::MergableItemAsset* merged;
  };
  // Being the same item and having a merge result are separate answers: Uppercut is the same item
  // as itself but has no next item, so TryMerge returns null.
  const Case cases[] = {
      {"itself", jab, jab, true, Item("Hook")},
      {"its equal twin", jab, twin.get(), false, nullptr},
      {"the twin against the original", twin.get(), jab, false, nullptr},
      {"the end of its chain, itself", uppercut, uppercut, true, nullptr},
      {"another category", jab, Item("LowKick"), false, nullptr},
      {"no asset", jab, nullptr, false, nullptr},
      {"an item without a category, itself", orphan.get(), orphan.get(), false, nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.self->IsSameItem(c.other), c.same) << c.what;
    EXPECT_EQ(c.self->TryMerge(c.other), c.merged) << c.what;
  }
}

TEST_F(ItemAssets, CategoriesAreComparedByIdentity) {
  auto* strikes = Engine::Resources::Load<Merge::MergableItemCategoryAsset>("Strikes");
  ASSERT_NE(strikes, nullptr);
  // Matches the loaded category in name, colour and icon, so a comparison by value would wrongly
  // accept it.
  auto lookalike = std::make_unique<TestMergeCategory>();
  lookalike->_name = strikes->Name();
  lookalike->_color = strikes->Colour();
  lookalike->_icon = strikes->Icon();
  EXPECT_TRUE(strikes->IsSameCategory(strikes));
  EXPECT_FALSE(strikes->IsSameCategory(lookalike.get()));
  EXPECT_FALSE(strikes->IsSameCategory(nullptr));
  EXPECT_EQ(strikes->Name(), "Strikes");
  EXPECT_EQ(strikes->Icon(), "strike");
  EXPECT_EQ(strikes->Colour(), (Engine::Color{1, 0, 0, 1}));
  EXPECT_STREQ(Merge::MergeConstant::SCRIPTABLE_OBJECT_MENU_PATH, "GameFramework/Merge/");
}

TEST_F(ItemAssets, ContentFieldsAndDefaults) {
  Merge::MergableItemAsset* hook = Item("Hook");
  ASSERT_NE(hook, nullptr);
  EXPECT_EQ(hook->ItemLevel(), 2);
  EXPECT_EQ(hook->Name(), "Hook");
  EXPECT_EQ(hook->Icon(), "hook");
  EXPECT_EQ(hook->Category()->Name(), "Strikes");
  // The reference in the content and a lookup by name must lead to one and the same object, since
  // items are compared by identity.
  EXPECT_EQ(hook->MergedItem(), Item("Uppercut"));
  EXPECT_FLOAT_EQ(hook->PickProbability(), 1.0f);  // the default
  // Built without any content, so these are the defaults of the class itself.
  TestMergeItem fresh;
  EXPECT_EQ(fresh.ItemLevel(), 1);
  EXPECT_EQ(fresh.Category(), nullptr);
  EXPECT_EQ(fresh.MergedItem(), nullptr);
}

TEST_F(ItemAssets, AMergedItemOfAnotherCategoryIsReportedWhenLoaded) {
  const std::string line = "'B' is not the same category as this item 'A'";
  ASSERT_NE(Item("Jab"), nullptr);  // loads its whole chain: all one category
  EXPECT_EQ(LogCount(line), 0);
  Merge::MergableItemAsset* cross = Item("CrossChain");
  ASSERT_NE(cross, nullptr);
  // The check runs as part of loading, with no call from the test.
  EXPECT_EQ(LogCount(line), 1);
  for (const auto& r : capture->Records())
    if (r.text == line) {
      EXPECT_EQ(r.level, Engine::LogLevel::Info);
    }
  // Nothing is changed or refused: the merge still gives the other category's item.
  EXPECT_EQ(cross->TryMerge(cross), Item("LowKick"));
  // The check itself, run again by hand; an item at the end of its chain says nothing.
  cross->OnValidate();
  Item("Uppercut")->OnValidate();
  EXPECT_EQ(LogCount(line), 2);
  // Counts by a fragment of the message rather than the full line, so a report about any other
  // pair of items, such as one from Uppercut, would show up as a third.
  std::size_t infos = 0;
  for (const auto& r : capture->Records())
    if (r.text.find("is not the same category") != std::string::npos) ++infos;
  EXPECT_EQ(infos, 2u);
}

}  // namespace
