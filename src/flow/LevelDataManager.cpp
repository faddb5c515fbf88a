/*
 * Keeps the level progression in four saved integers and derives the current level, its title and
 * the level numbers from them. Initialization comes first: it creates the saved values and selects
 * the level. From then on a completed level updates the whole progression, while a failed one only
 * raises the attempts. Before it, those updates do nothing.
 */
#include "flow/LevelDataManager.h"

#include <cstdint>
#include <limits>

#include "platform/log/Log.h"
#include "platform/prefs/PrefsBatch.h"

namespace Game::Scripts {
namespace {

constexpr int kCounterTop = std::numeric_limits<int>::max();

int PlusOne(int counter) { return counter < kCounterTop ? counter + 1 : kCounterTop; }

}  // namespace

bool LevelDataManager::IsValidLevelIndex(int dayIndex) const { return dayIndex >= 0 && dayIndex < NumberOfScene(); }

int LevelDataManager::LoopStartIndex() const {
  if (IsValidLevelIndex(_levelStartIndexWhenLooped)) return _levelStartIndexWhenLooped;
  Engine::Log::Warning("The looping start index " + std::to_string(_levelStartIndexWhenLooped) + " of " + name() +
                       " does not fit its " + std::to_string(NumberOfScene()) + " levels; looping from 0");
  return 0;
}

// An empty list hands the index back unchanged, so the caller must rule that case out before
// reading the list with the result.
int LevelDataManager::SafeIndex(int index, const char* what) const {
  if (IsValidLevelIndex(index) || NumberOfScene() == 0) return index;
  int fallback = LoopStartIndex();
  Engine::Log::Warning(std::string("The ") + what + " " + std::to_string(index) + " does not fit the " +
                       std::to_string(NumberOfScene()) + " levels of " + name() + "; continuing from level index " +
                       std::to_string(fallback));
  return fallback;
}

int LevelDataManager::CurrentLevelIndex() const {
  int i = _sceneIndex ? _sceneIndex->GetData() : 0;
  return IsValidLevelIndex(i) ? i : (NumberOfScene() ? LoopStartIndex() : 0);
}

void LevelDataManager::Initialization(std::function<void()> OnLevelDataLoaded) {
  using com::brenhal::core::SavedData;
  // A fresh install writes the four defaults as one.
  Engine::PrefsBatch batch;
  _isDataLoaded = false;
  // The counters are made before the level index, whose constructor runs OnLevelDataLoaded: code
  // called from there can already read them.
  _numberOfAttempt = std::make_unique<SavedInt>("NUMBER_OF_ATTEMPT_PER_LEVEL", 0);
  _numberOfLoop = std::make_unique<SavedInt>("NUMBER_OF_LEVEL_LOOP_COMPLETE", 0);
  _incrementalSceneIndex = std::make_unique<SavedInt>("INCREMENTAL_LEVEL_INDEX", 0);
  int repaired = -1;
  // The saved value calls this at once with the stored index, before the constructor returns.
  _sceneIndex = std::make_unique<SavedInt>("LEVEL_INDEX", 0, [this, OnLevelDataLoaded, &repaired](int v) {
    // A later call stops here, before it can touch repaired, a local of Initialization that may no
    // longer exist by then.
    if (_isDataLoaded) return;
    _isDataLoaded = true;
    WaveIndex = 0;
    if (NumberOfScene() == 0) {
      Engine::Log::Error(name() + " lists no levels; there is no level to load");
      CurrentLevelData = nullptr;
    } else {
      int index = SafeIndex(v, "saved level index");
      if (index != v) repaired = index;
      SetCurrentLevelInformation(index, _levelDatas[static_cast<std::size_t>(index)].get());
    }
    if (OnLevelDataLoaded) OnLevelDataLoaded();
  });
  // The repair waits until here because _sceneIndex is not yet assigned while the callback runs.
  // With 10 levels, a saved 12 and a loop start of 3, the callback selects index 3 and this line
  // stores 3.
  if (repaired >= 0) _sceneIndex->SetData(repaired);
}

void LevelDataManager::SetCurrentLevelInformation(int index, LevelDataAsset* levelInformation) {
  CurrentLevelData = levelInformation;
  SceneTitle = std::string("SCENE") + " " + (index < 10 ? "0" : "") + std::to_string(index);
}

void LevelDataManager::UpdateLevelProgressionDataOnLevelComplete() {
  // _sceneIndex is created last, so once it exists the other three do too and need no check below.
  if (!_sceneIndex) return;
  if (NumberOfScene() == 0) {
    Engine::Log::Error(name() + " lists no levels; the progression cannot advance");
    return;
  }
  // The four values move together: a crash leaves all of them before or all after.
  Engine::PrefsBatch batch;
  const int next = PlusOne(_sceneIndex->GetData());
  int index;
  // With 10 levels and a loop start of 3, finishing index 9 gives 10, so the index returns to 3
  // and one more loop is counted.
  if (next < 0 || next >= NumberOfScene()) {
    index = LoopStartIndex();
    _sceneIndex->SetData(index);
    _numberOfLoop->SetData(PlusOne(_numberOfLoop->GetData()));
  } else {
    index = next;
    _sceneIndex->SetData(index);
  }
  SetCurrentLevelInformation(index, _levelDatas[static_cast<std::size_t>(index)].get());
  _incrementalSceneIndex->SetData(PlusOne(_incrementalSceneIndex->GetData()));
  ResetNumberOfAttempt();
}

void LevelDataManager::UpdateLevelProgressionDataOnLevelFailed() {
  if (_numberOfAttempt) _numberOfAttempt->SetData(PlusOne(_numberOfAttempt->GetData()));
}

void LevelDataManager::ResetNumberOfAttempt() {
  if (_numberOfAttempt) _numberOfAttempt->SetData(0);
}

int LevelDataManager::GetIncrementalSceneIndex() const {
  return PlusOne(_incrementalSceneIndex ? _incrementalSceneIndex->GetData() : 0);
}

// Counts each finished pass as the whole list: index 4 after 2 loops of 10 levels gives 4 + 20 + 1
// = 25. The sum is made in 64 bits because the product can exceed an int.
int LevelDataManager::GetInGameSceneSequenceIndex() const {
  const int index = _sceneIndex ? _sceneIndex->GetData() : 0;
  const int loops = _numberOfLoop ? _numberOfLoop->GetData() : 0;
  const std::int64_t sequence = std::int64_t{index} + std::int64_t{NumberOfScene()} * loops + 1;
  return sequence < kCounterTop ? static_cast<int>(sequence) : kCounterTop;
}

}  // namespace Game::Scripts
