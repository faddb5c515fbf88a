#pragma once
// The level list and the saved progression through it: the current level index, the number
// of passes through the list, a level counter that never wraps and the failed attempts,
// all kept in saved values. GameDataManager is the game's concrete manager.
//
// A saved index that does not fit the list (the list was shortened) is replaced by the
// looping start index, with a warning; nothing ever reads past the end of the list.
//
// A level change (index, loop count, level counter, attempts) is saved as one batch, so a
// crash never leaves them out of step. The counters that only grow (the level counter, the
// loop count, the attempts) and the numbers made from them stop at INT_MAX: a change at the
// top leaves them there.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/saveddata/SavedData.h"
#include "core/variables/SceneReference.h"
#include "flow/LevelDataAsset.h"
#include "platform/content/DataAsset.h"

namespace Game::Scripts {

class LevelDataManager : public Engine::DataAsset {
 public:
  using SavedInt = com::brenhal::core::SavedData<int>;

  // Creates the saved values and calls OnLevelDataLoaded before returning.
  void Initialization(std::function<void()> OnLevelDataLoaded);
  void SetCurrentLevelInformation(int index, LevelDataAsset* levelInformation);
  void UpdateLevelProgressionDataOnLevelComplete();
  void UpdateLevelProgressionDataOnLevelFailed();
  void ResetNumberOfAttempt();
  bool IsValidLevelIndex(int dayIndex) const;

  int NumberOfScene() const { return static_cast<int>(_levelDatas.size()); }
  // The 1-based number of the level being played: shown to the player, reported to the SDK.
  int GetIncrementalSceneIndex() const;
  int GetInGameSceneSequenceIndex() const;
  // The saved index, made safe for reading the level list.
  int CurrentLevelIndex() const;

  SavedInt* GetNumberOfAttemptOnThisLevel() const { return _numberOfAttempt.get(); }
  SavedInt* GetNumberOfGameLoopComplete() const { return _numberOfLoop.get(); }
  SavedInt* GetSceneIndex() const { return _sceneIndex.get(); }

  bool IsEnableTutorial() const { return _enableTutorial; }
  int MaxNumberOfLevelToShow() const { return _maxNumberOfLevelToShow; }
  const std::vector<com::brenhal::core::SceneReference>& OthersScenes() const { return _otherScenes; }
  const std::vector<Engine::Ref<LevelDataAsset>>& LevelDatas() const { return _levelDatas; }
  int LevelStartIndexWhenLooped() const { return _levelStartIndexWhenLooped; }

  // Run-time state; kept for the run, never saved.
  Engine::Ref<LevelDataAsset> CurrentLevelData;
  bool WaveCompleteStatus = false;
  int WaveIndex = 0;
  int NumberOfEnemyKiled = 0;
  std::string SceneTitle;

  // Content.
  int _levelStartIndexWhenLooped = 0;
  bool _enableTutorial = false;
  int _maxNumberOfLevelToShow = 3;
  std::vector<com::brenhal::core::SceneReference> _otherScenes;
  std::vector<Engine::Ref<LevelDataAsset>> _levelDatas;

  template <class D>
  static void Describe(D& d) {
    d.Field("_levelStartIndexWhenLooped", &LevelDataManager::_levelStartIndexWhenLooped);
    d.Field("_enableTutorial", &LevelDataManager::_enableTutorial);
    d.Field("_maxNumberOfLevelToShow", &LevelDataManager::_maxNumberOfLevelToShow);
    d.Field("_otherScenes", &LevelDataManager::_otherScenes);
    d.Field("_levelDatas", &LevelDataManager::_levelDatas);
  }

 protected:
  LevelDataManager() = default;

 private:
  int SafeIndex(int index, const char* what) const;
  int LoopStartIndex() const;

  bool _isDataLoaded = false;
  std::unique_ptr<SavedInt> _numberOfAttempt;
  std::unique_ptr<SavedInt> _numberOfLoop;
  std::unique_ptr<SavedInt> _incrementalSceneIndex;
  std::unique_ptr<SavedInt> _sceneIndex;
};

class GameDataManager : public LevelDataManager {};

}  // namespace Game::Scripts
