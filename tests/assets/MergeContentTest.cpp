// The merge board's data as designers left it: every move chain runs from level 1 to 9
// through _mergedItem inside its category, grows rarer and changes colour with each level,
// and every level's item list fits that level's board.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
const fs::path kAssets = COMBOFORGE_ASSETS_DIR;

// Every data asset under a folder of assets/data, by file name.
std::map<std::string, json> DataAssets(const std::string& folder) {
  // Keys are bare file names without folder or extension, the form in which assets refer to one
  // another. Two files of the same name in different subfolders share one key, and the one read
  // later replaces the other. A missing folder or malformed JSON throws, which fails the calling
  // test.
  std::map<std::string, json> assets;
  for (const auto& entry : fs::recursive_directory_iterator(kAssets / "data" / folder)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    assets[entry.path().stem().string()] = json::parse(in);
  }
  return assets;
}

// A reference is an object with an "asset" name. Anything else, such as null, gives an empty
// string, which Chains takes as the end of a chain.
std::string AssetName(const json& ref) { return ref.is_object() ? ref.value("asset", "") : ""; }

// The fields pointer points into the map given to Chains, so that map must outlive the items.
struct Item {
  std::string name;
  const json* fields;
};

// The chain starting at each level-1 item, followed through _mergedItem.
std::map<std::string, std::vector<Item>> Chains(const std::map<std::string, json>& merge) {
  std::map<std::string, std::vector<Item>> chains;
  for (const auto& [name, asset] : merge) {
    // An item without _itemLevel counts as level 1 and so starts a chain.
    if (asset["type"] != "ActionMergeItemAsset" || asset["fields"].value("_itemLevel", 1) != 1) continue;
    std::set<std::string> seen;
    // The walk ends at an empty name, at a name with no asset, or at an item already seen; without
    // that last check a loop of _mergedItem references would never finish.
    for (std::string at = name; !at.empty() && merge.count(at) && seen.insert(at).second;) {
      const json& f = merge.at(at)["fields"];
      // Each item is filed under its own category, not that of the chain's start. If the fifth
      // item named another category, the first would keep only four entries and fail the size
      // check of nine. A second level-1 item in a category appends to the same list and makes it
      // too long.
      chains[AssetName(f["_category"])].push_back({at, &f});
      at = f.contains("_mergedItem") ? AssetName(f["_mergedItem"]) : "";
    }
  }
  return chains;
}

TEST(MergeContent, EveryChainRunsFromOneToNineInsideItsCategory) {
  const auto merge = DataAssets("merge");
  const auto chains = Chains(merge);
  ASSERT_GE(chains.size(), 3u);
  std::size_t items = 0, chained = 0;
  int hiding = 0;
  for (const auto& [name, asset] : merge) items += asset["type"] == "ActionMergeItemAsset";
  for (const auto& [category, chain] : chains) {
    ASSERT_TRUE(merge.count(category)) << "no category asset " << category;
    EXPECT_EQ(merge.at(category)["type"], "ActionMergeItemCategoryAsset");
    ASSERT_EQ(chain.size(), 9u) << category;
    chained += chain.size();
    std::set<std::vector<float>> colours;
    for (std::size_t i = 0; i < chain.size(); ++i) {
      const json& f = *chain[i].fields;
      SCOPED_TRACE(chain[i].name);
      EXPECT_EQ(f.value("_itemLevel", 0), static_cast<int>(i) + 1);
      // Index 8, the level 9 item, must lack the field; indexes 0 to 7 must have it.
      EXPECT_EQ(f.contains("_mergedItem"), i + 1 < chain.size()) << "only the top level ends the chain";
      EXPECT_FALSE(f.value("_name", "").empty());
      EXPECT_FALSE(f.value("_icon", "").empty());
      const float p = f.value("_pickProbability", 1.0f);
      EXPECT_GT(p, 0.0f);
      EXPECT_LE(p, 1.0f);
      if (i > 0) {
        EXPECT_LT(p, chain[i - 1].fields->value("_pickProbability", 1.0f)) << "higher levels are rarer";
      }
      // Equal colours collapse in the set, so one repeat leaves fewer than nine.
      colours.insert(f["_color"].get<std::vector<float>>());
      hiding += f.value("_isHideMergeboardOnCasting", false);
    }
    EXPECT_EQ(colours.size(), 9u) << category << ": each level has its own colour";
  }
  EXPECT_EQ(items, 27u);
  // An item that no level-1 item leads to is counted in items but not in chained, so the totals
  // differ.
  EXPECT_EQ(chained, items) << "every item belongs to one of the chains";
  EXPECT_GT(hiding, 0) << "some big moves hide the board while they play";
}

TEST(MergeContent, EachLevelsItemsFitItsBoardAndGrowWithTheLevels) {
  const auto merge = DataAssets("merge");
  const auto levels = DataAssets("levels");
  std::ifstream in(kAssets / "data" / "GameDataManager.json");
  const json manager = json::parse(in)["fields"];
  EXPECT_TRUE(manager.value("_enableTutorial", false));
  EXPECT_EQ(manager.value("_maxNumberOfLevelToShow", 0), 3);
  // Starting from zero lets the first level pass both comparisons with its predecessor.
  int lastSize = 0;
  std::size_t lastChains = 0;
  const json& order = manager["_levelDatas"];
  ASSERT_GE(order.size(), 3u);
  for (std::size_t n = 0; n < order.size(); ++n) {
    const std::string name = AssetName(order[n]);
    SCOPED_TRACE(name);
    ASSERT_TRUE(levels.count(name));
    const json& f = levels.at(name)["fields"];
    const int size = f.value("_sizeOfTheMergeBoard", 3), maxLevel = f.value("_maxItemLevel", 1);
    EXPECT_GE(size, lastSize) << "boards do not shrink as the levels go on";
    EXPECT_LE(size, 9);
    EXPECT_LE(maxLevel, 9);
    std::set<std::string> chains;
    bool drawable = false;
    for (const json& ref : f["_listOfMergableItemAsset"]) {
      ASSERT_TRUE(merge.count(AssetName(ref))) << AssetName(ref);
      const json& item = merge.at(AssetName(ref))["fields"];
      EXPECT_LE(item.value("_itemLevel", 1), maxLevel) << AssetName(ref) << " could never be drawn here";
      drawable = drawable || item.value("_pickProbability", 1.0f) > 0;
      // Items of one category count once, so this measures variety, not the length of the list.
      chains.insert(AssetName(item["_category"]));
    }
    EXPECT_TRUE(drawable) << "the board's draw needs an item it may take";
    EXPECT_GE(chains.size(), lastChains) << "a later level offers no fewer chains";
    if (n < 2) {
      EXPECT_LE(size, 4) << "the first levels are small";
      EXPECT_LE(chains.size(), 2u) << "the first levels are simple";
    }
    lastSize = size;
    lastChains = chains.size();
  }
  // After the loop these hold the values of the last level in the manager's order.
  EXPECT_GE(lastSize, 6) << "the last levels are large";
  EXPECT_EQ(lastChains, 3u) << "the last level offers every chain";
}

}  // namespace
