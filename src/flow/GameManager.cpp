/*
 * Starts the game from a template, switches scenes and keeps the level flow moving when a scene
 * cannot be loaded. LoadNextLevel and SkipLevel both go through LoadScene, which raises the
 * load-begin event and starts a routine that waits for the load to end. A failed level scene leads
 * to OnSceneLoadFailed, which skips ahead along the same path. _levelLoadFailuresInARow links the
 * two ends: the routine clears it on success, and the failure handler uses it to end the skipping.
 */
#include "flow/GameManager.h"

#include "platform/app/Application.h"
#include "platform/content/ContentDatabase.h"
#include "platform/content/Template.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"

namespace Game::Scripts {

void GameManager::OnGameStart() {
  auto* tpl = Engine::Resources::Load<Engine::Template>("GameManager");
  if (!tpl) {
    Engine::Log::Error("GameManager : the template \"GameManager\" could not be loaded; the game cannot start its levels");
    return;
  }
  Engine::GameObject* go = Engine::Instantiate(tpl);
  GameManager* gm = go ? go->GetComponent<GameManager>() : nullptr;
  if (!gm) {
    Engine::Log::Error("GameManager : the template \"GameManager\" has no GameManager component");
    return;
  }
  // A missing currency manager is logged and start-up goes on, whereas without level data it
  // stops, and neither event below is raised.
  if (gm->_currencyDataManager) gm->_currencyDataManager->Initialize();
  else Engine::Log::Error("GameManager : _currencyDataManager is not assigned");
  if (!gm->_levelDataManager) {
    Engine::Log::Error("GameManager : _levelDataManager is not assigned");
    return;
  }
  // The callback may run after the manager is gone, so it holds a Ref and checks it instead of
  // using gm.
  Engine::Ref<GameManager> self(gm);
  gm->_levelDataManager->Initialization([self] {
    if (!self) return;
    // Data-loaded goes out before scene-loaded, so scene-loaded handlers run with the level data
    // announced.
    if (self->_OnDataLoadedEvent) self->_OnDataLoadedEvent->Raise();
    if (self->_OnSceneLoadedEvent) self->_OnSceneLoadedEvent->Raise();
  });
}

void GameManager::Awake() {
  Engine::Time::set_targetFrameRate(120);
  // GameBehaviour::OnEnable reads Instance to register, so a component enabled before this claim
  // finds no manager.
  ClaimInstance();
}

void GameManager::OnEnable() {
  if (_OnLevelStartedEvent) _OnLevelStartedEvent->RegisterEvent(this, [this] { SetPlayingTheLevel(); });
  if (_OnLevelCompleteEvent) _OnLevelCompleteEvent->RegisterEvent(this, [this] { SetNotPlayingTheLevel(); });
  if (_OnLevelFailedEvent) _OnLevelFailedEvent->RegisterEvent(this, [this] { SetNotPlayingTheLevel(); });
}

void GameManager::OnDisable() {
  if (_OnLevelStartedEvent) _OnLevelStartedEvent->UnregisterEvent(this);
  if (_OnLevelCompleteEvent) _OnLevelCompleteEvent->UnregisterEvent(this);
  if (_OnLevelFailedEvent) _OnLevelFailedEvent->UnregisterEvent(this);
}

void GameManager::Start() {
  if (!_enforceVisitOnSplashScreen || _hasVisitedSplashScreen) return;
  // Set before the checks below, so the splash decision is made once even when no scene is loaded.
  _hasVisitedSplashScreen = true;
  // A scene asked for on the command line is where the player wants to be: it counts as
  // the splash visit, so the run stays in it.
  if (Engine::Application::settings().scene) return;
  Engine::Scene* active = Engine::SceneManager::GetActiveScene();
  const std::string activeName = active ? active->name() : std::string();
  if (activeName != _splashScreen.SceneName()) _splashScreen.LoadScene(nullptr, nullptr, 1.0f, 0.0f);
}

void GameManager::SetPlayingTheLevel() {
  _isPlayingTheLevel = true;
  Engine::Log::Info("IsPlayingTheLevel = True");
}

void GameManager::SetNotPlayingTheLevel() {
  _isPlayingTheLevel = false;
  Engine::Log::Info("IsPlayingTheLevel = False");
}

void GameManager::LoadNextLevel(bool /*showAdOnLoad*/, std::function<void()> OnSceneLoaded, float initialDelay) {
  LevelDataManager* data = _levelDataManager.get();
  // An empty list has to stop here, because the index below would have no entry to point at.
  if (!data || data->NumberOfScene() == 0) {
    Engine::Log::Error("GameManager : there is no level to load");
    return;
  }
  const int i = data->CurrentLevelIndex();
  const int s = data->GetInGameSceneSequenceIndex();
  LevelDataAsset* level = data->LevelDatas()[static_cast<std::size_t>(i)].get();
  // Recorded before the null check, so the current level information is updated even when the
  // entry is empty and nothing loads.
  data->SetCurrentLevelInformation(s, level);
  if (!level) {
    Engine::Log::Error("GameManager : level entry " + std::to_string(i) + " of " + data->name() + " is empty");
    return;
  }
  LoadScene(level->LevelScene(), nullptr, std::move(OnSceneLoaded), initialDelay);
}

void GameManager::SkipLevel(bool loadLevel) {
  LevelDataManager* data = _levelDataManager.get();
  if (!data) return;
  // The progression is updated before the index is read, so the level loaded below is the one the
  // update selects. With loadLevel false only the progression changes.
  data->UpdateLevelProgressionDataOnLevelComplete();
  if (!loadLevel || data->NumberOfScene() == 0) return;
  LevelDataAsset* level = data->LevelDatas()[static_cast<std::size_t>(data->CurrentLevelIndex())].get();
  if (level) LoadScene(level->LevelScene(), nullptr, nullptr, 0.0f);
}

void GameManager::LoadScene(const com::brenhal::core::SceneReference& sceneReference,
                            std::function<void(float)> /*OnLoadingProgress*/, std::function<void()> OnSceneLoaded,
                            float /*initialDelayToInvokeOnSceneLoaded*/) {
  if (_OnSceneLoadBeginEvent) _OnSceneLoadBeginEvent->Raise();
  StartRoutine(LoadSceneAsyn(sceneReference.SceneName(), std::move(OnSceneLoaded)));
}

// Both parameters are taken by value because the routine goes on after its caller has returned; a
// reference could dangle after the first wait.
Engine::Routine GameManager::LoadSceneAsyn(std::string sceneName, std::function<void()> OnSceneLoaded) {
  auto op = Engine::SceneManager::LoadSceneAsync(sceneName, Engine::LoadSceneMode::Single);
  while (!op->isDone()) co_await Engine::NextFrame{};
  // A failed load ends here: no scene-loaded event is raised and the caller's callback does not
  // run.
  if (op->failed()) {
    OnSceneLoadFailed(sceneName);
    co_return;
  }
  // Only the current level's scene ends a run of failures; loading some other scene leaves the
  // count alone. This comes before the event and the callback, which could start another load.
  if (IsCurrentLevelScene(sceneName)) _levelLoadFailuresInARow = 0;
  if (GameManager* gm = Instance.get(); gm && gm->_OnSceneLoadedEvent) gm->_OnSceneLoadedEvent->Raise();
  if (OnSceneLoaded) OnSceneLoaded();
}

bool GameManager::IsCurrentLevelScene(const std::string& sceneName) const {
  LevelDataManager* data = _levelDataManager.get();
  if (!data || data->NumberOfScene() == 0) return false;
  LevelDataAsset* level = data->LevelDatas()[static_cast<std::size_t>(data->CurrentLevelIndex())].get();
  // Compared by scene name, so levels that share a scene are not told apart.
  return level && level->LevelScene().SceneName() == sceneName;
}

void GameManager::OnSceneLoadFailed(const std::string& sceneName) {
  Engine::Scene* active = Engine::SceneManager::GetActiveScene();
  const std::string stay = active ? active->name() : std::string("no scene");
  if (!IsCurrentLevelScene(sceneName)) {
    Engine::Log::Error("GameManager : the scene '" + sceneName + "' could not be loaded; the game stays in '" + stay + "'");
    return;
  }
  // Not null here: IsCurrentLevelScene returned true, which needs a level data manager with at
  // least one level.
  LevelDataManager* data = _levelDataManager.get();
  // Every level of the list failed in a row: skipping on would go round for ever.
  if (++_levelLoadFailuresInARow >= data->NumberOfScene()) {
    Engine::Log::Error("GameManager : none of the " + std::to_string(data->NumberOfScene()) + " levels of " +
                       data->name() + " can be loaded; the game stops");
    Engine::Application::Quit(Engine::Application::EXIT_NO_CONTENT);
    return;
  }
  Engine::Log::Error("GameManager : the level scene '" + sceneName + "' could not be loaded; skipping to the next level");
  // Moves the progression on as if the level had been completed, then loads the level it selects;
  // another failure comes back to this method.
  SkipLevel(true);
}

}  // namespace Game::Scripts
