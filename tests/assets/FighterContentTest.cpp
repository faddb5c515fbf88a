// The fighters as designers left them, read as files: every move the board of any level can
// cast has an animation on the player; every hit reaction a strike asks for is one the struck
// fighter can play (reactions match by clip); every enemy attack has its animation; the moves
// arm hit points that exist; and the levels grow harder as they go on.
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

// A missing or malformed file makes parse throw, which fails the test that asked for it instead of
// letting it go on with empty data.
json Read(const fs::path& file) {
  std::ifstream in(file);
  return json::parse(in);
}

// A template's objects by their path ("Player/Moves/StrikeItemLv1").
class Tree {
 public:
  // The tree keeps pointers into root and copies nothing, so the document has to outlive the tree
  // and stay unchanged.
  explicit Tree(const json& root) { Walk(root, ""); }
  const json* Object(const std::string& path) const {
    auto it = objects_.find(path);
    return it == objects_.end() ? nullptr : it->second;
  }
  // The fields of the first component of that type on the object named by "Path:Type".
  const json* Component(const std::string& spec) const {
    // Splits at the last colon: "Player/Moves/StrikeItemLv1:CombatMove" gives the object's path
    // and the type "CombatMove". Null means that the object or the component is absent. A
    // component without fields gives the shared empty object instead, so callers can tell the two
    // apart and still read defaults from it.
    const auto colon = spec.rfind(':');
    const json* object = Object(spec.substr(0, colon));
    if (!object || !object->contains("components")) return nullptr;
    for (const json& c : (*object)["components"])
      if (c["type"] == spec.substr(colon + 1)) return c.contains("fields") ? &c["fields"] : &kEmpty;
    return nullptr;
  }
  // Follows a reference of the form {"component": "Path:Type"} within this same tree; a null or
  // any other kind of reference gives null.
  const json* Referenced(const json& ref) const {
    return ref.is_object() && ref.contains("component") ? Component(ref["component"].get<std::string>()) : nullptr;
  }
  std::vector<std::string> Paths() const {
    std::vector<std::string> out;
    for (const auto& [path, object] : objects_) out.push_back(path);
    return out;
  }

 private:
  // A path starts with the root's own name, so lookups begin with "Player" or "Enemy". Of two
  // siblings with the same name the later one replaces the earlier in the map.
  void Walk(const json& node, const std::string& prefix) {
    const std::string path = prefix.empty() ? node["name"].get<std::string>() : prefix + "/" + node["name"].get<std::string>();
    objects_[path] = &node;
    if (node.contains("children"))
      for (const json& child : node["children"]) Walk(child, path);
  }
  std::map<std::string, const json*> objects_;
  // Static, so the pointer that Component hands out stays valid after the call and does not depend
  // on one tree.
  static inline const json kEmpty = json::object();
};

// An empty name stands for no asset, whether the reference is null or lacks the key; Castable ends
// its walk on it.
std::string AssetName(const json& ref) { return ref.is_object() ? ref.value("asset", "") : ""; }

// GoogleTest builds a new fixture for each test, so both templates are read again every time. The
// order of the members matters: the trees point into the files, which therefore have to be
// declared, and so constructed, before them.
class Fighters : public ::testing::Test {
 protected:
  json playerFile = Read(kAssets / "templates" / "PlayerStickman.json");
  json enemyFile = Read(kAssets / "templates" / "EnemyStickman.json");
  Tree player{playerFile["root"]};
  Tree enemy{enemyFile["root"]};

  // The clip an animation reference plays.
  static std::string ClipOf(const Tree& tree, const json& animationRef) {
    // Empty both when the reference leads to no component and when the component names no clip.
    const json* a = tree.Referenced(animationRef);
    return a ? a->value("_defaultAnimationClip", "") : "";
  }
};

// The items the board of a level can hold: its list, and everything merging them reaches up
// to the level's highest item level.
std::set<std::string> Castable(const json& level) {
  // Follows _mergedItem from each listed item until there is none or the next item's level exceeds
  // the limit. With a limit of 3, a chain entered at level 1 gives the items of levels 1, 2 and 3.
  // The chain must not lead back to an earlier item, as nothing else ends the walk.
  const int maxLevel = level["fields"].value("_maxItemLevel", 1);
  auto fields = [](const std::string& item) { return Read(kAssets / "data" / "merge" / (item + ".json"))["fields"]; };
  std::set<std::string> items;
  for (const json& ref : level["fields"]["_listOfMergableItemAsset"])
    for (std::string at = AssetName(ref); !at.empty() && fields(at).value("_itemLevel", 1) <= maxLevel;) {
      // A set, because two listed items of one chain reach the same higher items.
      items.insert(at);
      at = fields(at).contains("_mergedItem") ? AssetName(fields(at)["_mergedItem"]) : "";
    }
  return items;
}

TEST_F(Fighters, EveryItemAnyLevelCanCastHasAMoveOfThePlayer) {
  const json* controller = player.Component("Player:AnimatedCombatController");
  ASSERT_NE(controller, nullptr);
  // Maps an item's name to the reference of its animation, so that the loop over the levels can
  // look each castable item up directly.
  std::map<std::string, json> moves;
  for (const json& entry : (*controller)["_listOfAnimatedCombatMove"])
    moves[AssetName(entry["_mergableItem"])] = entry["_animationComponent"];
  const json manager = Read(kAssets / "data" / "GameDataManager.json")["fields"];
  std::set<std::string> all;
  for (const json& ref : manager["_levelDatas"]) {
    SCOPED_TRACE(AssetName(ref));
    for (const std::string& item : Castable(Read(kAssets / "data" / "levels" / (AssetName(ref) + ".json")))) {
      all.insert(item);
      // This has to stop the test before moves[item] is read, since operator[] would add a null
      // entry for a missing item.
      ASSERT_TRUE(moves.count(item)) << item << " can be cast but the player has no move for it";
      const json* animation = player.Referenced(moves[item]);
      ASSERT_NE(animation, nullptr) << item;
      const std::string clip = animation->value("_defaultAnimationClip", "");
      // The move is the band's clip of the item's own chain.
      const json asset = Read(kAssets / "data" / "merge" / (item + ".json"))["fields"];
      // "StrikeItemLv4" gives the chain "Strike", and level 4 gives (4 - 1) / 3 + 1 = 2 in whole
      // numbers, so the clip must be "Strike2". Levels 1 to 3 share clip 1, levels 4 to 6 clip 2,
      // and levels 7 to 9 clip 3.
      const std::string chain = item.substr(0, item.find("Item"));
      EXPECT_EQ(clip, chain + std::to_string((asset.value("_itemLevel", 1) - 1) / 3 + 1)) << item;
    }
  }
  // Three chains of nine item levels make 27; the set counts an item once however many levels can
  // cast it.
  EXPECT_EQ(all.size(), 27u) << "over all levels every item of every chain can be cast";
}

TEST_F(Fighters, StrongerItemsStrikeHarderAndTheBigMovesSlowTimeAndCloseIn) {
  for (const char* chain : {"Strike", "Kick", "Special"}) {
    // Starts again at 0 for each chain, so the first item only has to be worth more than nothing
    // and chains are not compared with one another.
    float lastCast = 0;
    for (int level = 1; level <= 9; ++level) {
      const std::string name = std::string(chain) + "ItemLv" + std::to_string(level);
      SCOPED_TRACE(name);
      const json* move = player.Component("Player/Moves/" + name + ":CombatMove");
      const json* animation = player.Component("Player/Moves/" + name + ":AnimationComponent");
      ASSERT_TRUE(move && animation);
      // A cast's worth: the multiplier of each strike times the strikes its events arm.
      const float cast = (*move)["_defaultDamageMultiplier"].get<float>() *
                         static_cast<float>((*animation)["_animationCustomEvents"].size());
      EXPECT_GT(cast, lastCast * 1.5f) << "a merged item is worth more than the two it took";
      lastCast = cast;
      // The items fall into three bands: levels 1 to 3 have no time curve, levels 4 to 6 must dip
      // below 0.8, and levels 7 to 9 below 0.5 with a close-up as well.
      const bool big = level >= 7;
      EXPECT_EQ(animation->contains("_timeScaleCurve"), level >= 4);
      if (animation->contains("_timeScaleCurve")) {
        // Finds the smallest second number among the curve's keys. It starts at 1, so a curve that
        // never goes below 1 fails the check.
        float slowest = 1;
        for (const json& key : (*animation)["_timeScaleCurve"]) slowest = std::min(slowest, key[1].get<float>());
        EXPECT_LT(slowest, big ? 0.5f : 0.8f);
      }
      EXPECT_EQ(animation->contains("OnAnimationStartedEvent"), big) << "the close-up is for the biggest moves";
      for (const json& e : (*animation)["_animationCustomEvents"]) {
        EXPECT_GT(e["_screenShakeIntensity"].get<float>(), 0.0f);
        // Exactly one call per event, so looking at element 0 below covers the whole event.
        ASSERT_EQ(e["_animationEvent"].size(), 1u);
        EXPECT_EQ(e["_animationEvent"][0]["method"], "SetActiveState");
        const json* point = player.Referenced(e["_animationEvent"][0]["target"]);
        ASSERT_NE(point, nullptr) << "the event arms a hit point that exists";
        bool listened = false;
        // The two references are compared as whole JSON values, so the move's list has to name the
        // point in the same form as the event does.
        for (const json& ref : (*move)["_listOfCombatHitPoint"]) listened = listened || ref == e["_animationEvent"][0]["target"];
        EXPECT_TRUE(listened) << "the move listens to the point its events arm";
      }
    }
  }
}

TEST_F(Fighters, EveryReactionAStrikeAsksForIsOneTheStruckFighterPlays) {
  // One direction of a fight. The trees are held by reference to the fixture's members, so a Side
  // must not outlive the test.
  struct Side {
    const Tree& striker;
    std::string root;
    const Tree& struck;
    std::string reactions;  // "Path:Type" and field of the struck fighter's reaction list
    std::string field;
  };
  // Each fighter is the striker once and the struck once. The reaction list sits in a different
  // component and under a different field on each of them, hence the two strings.
  const Side sides[] = {{player, "Player", enemy, "Enemy:AutoCombatController", "_listOfOnHitAnimations"},
                        {enemy, "Enemy", player, "Player:PlayerCombatController", "_onHitAnimations"}};
  for (const Side& side : sides) {
    SCOPED_TRACE(side.root);
    const json* controller = side.struck.Component(side.reactions);
    ASSERT_NE(controller, nullptr);
    // Clip names are collected because the references themselves are paths in two different trees
    // and would never match across them.
    std::set<std::string> playable;
    for (const json& ref : (*controller)[side.field]) playable.insert(ClipOf(side.struck, ref));
    int moves = 0;
    for (const std::string& path : side.striker.Paths()) {
      const json* move = side.striker.Component(path + ":CombatMove");
      // Every object of the striker is tried, and those without a CombatMove are passed over, so a
      // newly added move is covered without a change here.
      if (!move) continue;
      ++moves;
      const std::string asked = ClipOf(side.striker, (*move)["_defaultHitReactionAnimation"]);
      // Checked apart from the lookup, because a listed reaction without a clip would put an empty
      // name into playable and let an empty request match it.
      EXPECT_FALSE(asked.empty()) << path;
      EXPECT_TRUE(playable.count(asked)) << path << " asks for " << asked << ", which the struck fighter lacks";
      ASSERT_EQ((*move)["OnHitEvent"].size(), 1u) << path;
      EXPECT_EQ((*move)["OnHitEvent"][0]["method"], "OnHit");
    }
    // Without this, a template in which no move was found would pass, as the loop would have
    // checked nothing.
    EXPECT_GT(moves, 0);
  }
}

TEST_F(Fighters, EveryEnemyAttackHasItsAnimation) {
  const json* combat = enemy.Component("Enemy:AutoCombatController");
  const json* controller = enemy.Component("Enemy:AnimatedCombatController");
  ASSERT_TRUE(combat && controller);
  // The controller's entries are gathered first; then each attack the enemy can choose must be
  // among them and have its own data file. An entry that no attack uses is allowed.
  std::set<std::string> mapped;
  for (const json& entry : (*controller)["_listOfAnimatedCombatMove"]) {
    mapped.insert(AssetName(entry["_mergableItem"]));
    EXPECT_NE(enemy.Referenced(entry["_animationComponent"]), nullptr);
  }
  ASSERT_GE((*combat)["_listOfCombatAsset"].size(), 3u);
  for (const json& ref : (*combat)["_listOfCombatAsset"]) {
    EXPECT_TRUE(mapped.count(AssetName(ref))) << AssetName(ref);
    EXPECT_TRUE(fs::exists(kAssets / "data" / "enemy" / (AssetName(ref) + ".json"))) << AssetName(ref);
  }
}

TEST_F(Fighters, BothFightersCarryARagdollHipsFirstWithHitPointsOnFistsAndFeet) {
  for (const Tree* tree : {&player, &enemy}) {
    const std::string root = tree == &player ? "Player" : "Enemy";
    SCOPED_TRACE(root);
    const json* ragdoll = tree->Component(root + "/Stickman:RagdollComponent");
    ASSERT_NE(ragdoll, nullptr);
    // The default of true makes a missing field fail, so the template has to state false itself.
    EXPECT_FALSE(ragdoll->value("_defaultStatOfRagdoll", true)) << "passive until death";
    const json& bodies = (*ragdoll)["_ragdollRigidbodies"];
    ASSERT_GE(bodies.size(), 10u);
    EXPECT_EQ(bodies[0]["component"], root + "/Stickman/Hips:Rigidbody");
    int joints = 0, received = 0;
    for (const json& body : bodies) {
      // Cuts the type off the reference: "Player/Stickman/Hips:Rigidbody" becomes
      // "Player/Stickman/Hips", the object on which the collider, struck point and joint are
      // looked up.
      const std::string object = body["component"].get<std::string>().substr(0, body["component"].get<std::string>().rfind(':'));
      EXPECT_NE(tree->Component(object + ":CapsuleCollider"), nullptr) << object;
      received += tree->Component(object + ":CombatHitRecievedPoint") != nullptr;
      if (const json* joint = tree->Component(object + ":CharacterJoint")) {
        ++joints;
        EXPECT_NE(tree->Referenced((*joint)["connectedBody"]), nullptr) << object;
      }
    }
    // The joints form a tree with one body at its root, so 11 bodies need 10 joints. The check on
    // bodies[0] above is what ties that root's place in the list to the hips.
    EXPECT_EQ(joints + 1, static_cast<int>(bodies.size())) << "every body but the hips hangs on a joint";
    EXPECT_EQ(received, static_cast<int>(bodies.size())) << "every body part can be struck";
    for (const char* end : {"Hips/Spine/Chest/UpperArmL/LowerArmL/HandL", "Hips/Spine/Chest/UpperArmR/LowerArmR/HandR",
                            "Hips/UpperLegL/LowerLegL/FootL", "Hips/UpperLegR/LowerLegR/FootR"}) {
      const std::string object = root + "/Stickman/" + end;
      const json* point = tree->Component(object + ":CombatHitPoint");
      ASSERT_NE(point, nullptr) << end;
      // Nothing switches an enemy's points on, so they start live; the player's wait for its
      // arrival at an enemy.
      EXPECT_EQ(point->value("_defaultDetactionStatus", false), tree == &enemy) << end;
      EXPECT_NE(tree->Component(object + ":SphereCollider"), nullptr) << end;
      const json* body = tree->Component(object + ":Rigidbody");
      ASSERT_NE(body, nullptr) << end;
      EXPECT_TRUE(body->value("isKinematic", false)) << end;
    }
    EXPECT_EQ(tree->Object(root)->value("tag", ""), root);
  }
}

TEST_F(Fighters, LaterLevelsBringTougherEnemiesThatStrikeMoreOften) {
  const json manager = Read(kAssets / "data" / "GameDataManager.json")["fields"];
  const json build = Read(kAssets / "build.json");
  ASSERT_GE(manager["_levelDatas"].size(), 8u);
  const int loopAt = manager.value("_levelStartIndexWhenLooped", 0);
  EXPECT_GT(loopAt, 0) << "the loop skips the first level";
  EXPECT_LT(loopAt, static_cast<int>(manager["_levelDatas"].size()));
  // Starting values that let the first level pass with any health above 0 and any interval up to
  // 1e9; from then on each level is measured against the one before it.
  float lastHealth = 0, lastInterval = 1e9f;
  for (const json& ref : manager["_levelDatas"]) {
    const std::string name = AssetName(ref);
    SCOPED_TRACE(name);
    const json level = Read(kAssets / "data" / "levels" / (name + ".json"))["fields"];
    const std::string scene = level["_levelScene"]["sceneName"];
    bool built = false;
    for (const json& s : build["scenes"]) built = built || s == scene;
    EXPECT_TRUE(built) << scene << " is not in the build";
    const json sceneFile = Read(kAssets / "scenes" / (scene + ".json"));
    // Points into sceneFile, which lives until the end of this pass of the loop.
    const json* enemies = nullptr;
    for (const json& o : sceneFile["objects"])
      if (o.value("name", "") == "Enemies") enemies = &o;
    ASSERT_NE(enemies, nullptr);
    const json& list = (*enemies)["components"][0]["fields"]["_listOfStickman"];
    const json& row = (*enemies)["children"];
    ASSERT_GE(row.size(), 1u);
    ASSERT_LE(row.size(), 4u);
    // The controller's list and the child objects have to pair up one to one, since the loop below
    // reads both with the same index.
    ASSERT_EQ(list.size(), row.size());
    float health = 0, interval = 0;
    for (std::size_t i = 0; i < row.size(); ++i) {
      EXPECT_EQ(row[i]["name"], "Enemy" + std::to_string(i + 1));
      EXPECT_EQ(list[i]["component"], "Enemies/Enemy" + std::to_string(i + 1) + ":AI") << "in fighting order";
      for (const json& o : row[i]["overrides"]) {
        // Health is summed over the level's enemies, so a level can get tougher through more
        // enemies as well as stronger ones. An enemy without this override adds nothing.
        if (o["component"] == "HealthStatComponent") health += o["fields"]["_baseStatValue"]["ConstantValue"].get<float>();
        if (o["component"] == "AutoCombatController") {
          const auto range = o["fields"]["_intervalBetweenTwoCombat"]["ConstantValue"].get<std::vector<float>>();
          EXPECT_LT(range[0], range[1]);
          // Adds this enemy's share of the average interval. Two enemies with the ranges 2 to 4
          // and 1 to 3 have middles of 3 and 2, which gives 3 / 2 + 2 / 2 = 2.5 for the level.
          interval += (range[0] + range[1]) / 2 / static_cast<float>(row.size());
        }
      }
    }
    // Health has to rise strictly from level to level, while the interval may stay the same but
    // not grow.
    EXPECT_GT(health, lastHealth) << "the enemies of a level hold out longer than the last level's";
    EXPECT_LE(interval, lastInterval) << "and strike no less often";
    lastHealth = health;
    lastInterval = interval;
  }
}

}  // namespace
