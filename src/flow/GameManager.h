#pragma once
// The one object that lives for the whole run: it is made from the template "GameManager"
// before the first scene, owns the level and currency data and the six level-flow events,
// loads level scenes and knows whether a level is being played.
#include <functional>

#include "core/variables/SceneReference.h"
#include "flow/CurrencyDataManager.h"
#include "core/gameevent/GameEvent.h"
#include "flow/LevelDataManager.h"
#include "platform/object/SingletonBehaviour.h"
#include "platform/routine/Routine.h"

namespace Game::Scripts {

class GameManager
    : public Engine::SingletonBehaviour<GameManager, com::brenhal::toolset::gameevent::GameEventListener> {
 public:
  using GameEvent = com::brenhal::toolset::gameevent::GameEvent;

  static constexpr const char* kSingletonName = "GameManager";
  // Its start-up hook runs after the toolkit's scheduler and central delay.
  static constexpr int kStartupOrder = 30;
  int ExecutionOrder() const override { return -10000; }

  // Start-up hook: runs once, before the first scene is loaded.
  static void OnGameStart();

  bool IsPlayingTheLevel() const { return _isPlayingTheLevel; }
  // Loads the scene of the current level. showAdOnLoad and initialDelay have no effect.
  void LoadNextLevel(bool showAdOnLoad, std::function<void()> OnSceneLoaded, float initialDelay);
  void SkipLevel(bool loadLevel);
  // Raises scene-load-begin and loads the scene; OnLoadingProgress and the delay have no effect.
  void LoadScene(const com::brenhal::core::SceneReference& sceneReference, std::function<void(float)> OnLoadingProgress,
                 std::function<void()> OnSceneLoaded, float initialDelayToInvokeOnSceneLoaded);
  void SetLevelDataManager(LevelDataManager* levelDataManager) { _levelDataManager = levelDataManager; }

  CurrencyDataManager* CurrencyDataManagerReference() const { return _currencyDataManager.get(); }
  LevelDataManager* LevelDataManagerReference() const { return _levelDataManager.get(); }
  GameEvent* OnDataLoadedEvent() const { return _OnDataLoadedEvent.get(); }
  GameEvent* OnSceneLoadBeginEvent() const { return _OnSceneLoadBeginEvent.get(); }
  GameEvent* OnSceneLoadedEvent() const { return _OnSceneLoadedEvent.get(); }
  GameEvent* OnLevelStartedEvent() const { return _OnLevelStartedEvent.get(); }
  GameEvent* OnLevelCompleteEvent() const { return _OnLevelCompleteEvent.get(); }
  GameEvent* OnLevelFailedEvent() const { return _OnLevelFailedEvent.get(); }

  // Content ("SceneLoadManagemenet", "LevelData", "StateEvent").
  bool _enforceVisitOnSplashScreen = true;
  com::brenhal::core::SceneReference _splashScreen;
  Engine::Ref<CurrencyDataManager> _currencyDataManager;
  Engine::Ref<LevelDataManager> _levelDataManager;
  Engine::Ref<GameEvent> _OnDataLoadedEvent;
  Engine::Ref<GameEvent> _OnSceneLoadBeginEvent;
  Engine::Ref<GameEvent> _OnSceneLoadedEvent;
  Engine::Ref<GameEvent> _OnLevelStartedEvent;
  Engine::Ref<GameEvent> _OnLevelCompleteEvent;
  Engine::Ref<GameEvent> _OnLevelFailedEvent;

  template <class D>
  static void Describe(D& d) {
    d.Field("_enforceVisitOnSplashScreen", &GameManager::_enforceVisitOnSplashScreen);
    d.Field("_splashScreen", &GameManager::_splashScreen);
    d.Field("_currencyDataManager", &GameManager::_currencyDataManager);
    d.Field("_levelDataManager", &GameManager::_levelDataManager);
    d.Field("_OnDataLoadedEvent", &GameManager::_OnDataLoadedEvent);
    d.Field("_OnSceneLoadBeginEvent", &GameManager::_OnSceneLoadBeginEvent);
    d.Field("_OnSceneLoadedEvent", &GameManager::_OnSceneLoadedEvent);
    d.Field("_OnLevelStartedEvent", &GameManager::_OnLevelStartedEvent);
    d.Field("_OnLevelCompleteEvent", &GameManager::_OnLevelCompleteEvent);
    d.Field("_OnLevelFailedEvent", &GameManager::_OnLevelFailedEvent);
    d.Method("SkipLevel", &GameManager::SkipLevel);
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void SetPlayingTheLevel();
  void SetNotPlayingTheLevel();
  Engine::Routine LoadSceneAsyn(std::string sceneName, std::function<void()> OnSceneLoaded);
  bool IsCurrentLevelScene(const std::string& sceneName) const;
  // A scene that cannot be loaded raises no scene-loaded event. A level's scene is skipped
  // as SkipLevel does (the progression advances, so a restart does not meet it again); when
  // every level of the list has failed in a row the run ends with a failure status. Any
  // other scene: the game stays where it is.
  void OnSceneLoadFailed(const std::string& sceneName);

  bool _isPlayingTheLevel = false;
  bool _hasVisitedSplashScreen = false;
  int _levelLoadFailuresInARow = 0;
};

}  // namespace Game::Scripts
