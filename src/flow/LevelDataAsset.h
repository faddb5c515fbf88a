#pragma once
// One level: its name, its scene and its completion reward. GameLevelData is the game's
// concrete level, with the settings of its merge board.
#include <string>

#include "core/variables/SceneReference.h"
#include "merge/MergableItemAsset.h"
#include "platform/content/DataAsset.h"

namespace Game::Scripts {

class LevelDataAsset : public Engine::DataAsset {
 public:
  const std::string& LevelName() const { return _levelName; }
  const com::brenhal::core::SceneReference& LevelScene() const { return _levelScene; }
  double CompletionCoinReward() const { return _completionCoinReward; }

  std::string _levelName;
  com::brenhal::core::SceneReference _levelScene;
  double _completionCoinReward = 0;

  template <class D>
  static void Describe(D& d) {
    d.Field("_levelName", &LevelDataAsset::_levelName);
    d.Field("_levelScene", &LevelDataAsset::_levelScene);
    d.Field("_completionCoinReward", &LevelDataAsset::_completionCoinReward);
  }

 protected:
  LevelDataAsset() = default;
};

class GameLevelData : public LevelDataAsset {
 public:
  int MaxItemLevel() const { return _maxItemLevel; }
  int SizeOfMergeBoard() const { return _sizeOfTheMergeBoard; }
  // The list object itself: a merge board draws from it shared, not copied.
  GameFramework::Merge::MergableItemAssetList& ListOfMergableItemAsset() { return _listOfMergableItemAsset; }
  const GameFramework::Merge::MergableItemAssetList& ListOfMergableItemAsset() const { return _listOfMergableItemAsset; }

  int _maxItemLevel = 1;
  int _sizeOfTheMergeBoard = 3;
  GameFramework::Merge::MergableItemAssetList _listOfMergableItemAsset;

  template <class D>
  static void Describe(D& d) {
    LevelDataAsset::Describe(d);
    d.Field("_maxItemLevel", &GameLevelData::_maxItemLevel);
    d.Field("_sizeOfTheMergeBoard", &GameLevelData::_sizeOfTheMergeBoard);
    d.Field("_listOfMergableItemAsset", &GameLevelData::_listOfMergableItemAsset);
  }
};

}  // namespace Game::Scripts
