#pragma once
// Loading scenes by name from the build list (assets/build.json), in single mode (replaces
// every loaded scene; persistent objects stay) or additive mode. Loads are asynchronous:
// a request is read at the end of the frame it was made in, its progress then stands at
// 0.9, and it is activated at that end of frame if allowSceneActivation is set, or at the
// first end of frame after it is set. Activation order in single mode: the old scenes'
// objects are disabled and destroyed, sceneUnloaded is raised for each, the new scene's
// objects are created and enabled, sceneLoaded is raised, and the operation reports done.
// A load that fails (not in the build list, a missing file, a file that is not JSON or not
// {"objects": [...]}) logs an error naming the scene, leaves the loaded scenes as they are,
// raises nothing and reports done and failed.
#include <memory>
#include <string>
#include <vector>

#include "platform/context/Context.h"
#include "platform/event/Event.h"
#include "platform/object/Scene.h"

namespace Engine {

enum class LoadSceneMode { Single = 0, Additive = 1 };

class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  // Whether the load failed (an unknown scene, an unreadable file); done is set as well.
  bool failed() const { return failed_; }
  bool allowSceneActivation = true;
  const std::string& sceneName() const { return sceneName_; }
  LoadSceneMode mode() const { return mode_; }

 private:
  friend class SceneManager;
  std::string sceneName_;
  LoadSceneMode mode_ = LoadSceneMode::Single;
  float progress_ = 0;
  bool done_ = false;
  bool failed_ = false;
  bool read_ = false;
  std::shared_ptr<void> content_;
};

// The scene loads and listeners of one context.
struct SceneManagerState {
  std::vector<std::shared_ptr<AsyncOperation>> pending;
  Event<Scene*, LoadSceneMode> sceneLoaded;
  Event<Scene*> sceneUnloaded;
};

class SceneManager {
 public:
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  // At once (used for the first scene). Returns false if it could not be loaded.
  [[nodiscard]] static bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  static Scene* GetActiveScene();
  static bool SetActiveScene(Scene* scene);
  static int sceneCount();
  static int sceneCountInBuildSettings();
  static std::string GetSceneNameByBuildIndex(int index);
  static Scene* GetSceneByName(const std::string& name);

  // Raised for every scene, the first one too.
  static Event<Scene*, LoadSceneMode>& sceneLoaded() { return S().sceneLoaded; }
  static Event<Scene*>& sceneUnloaded() { return S().sceneUnloaded; }

  // Frame loop: the end-of-frame step that reads and activates pending loads.
  static void ProcessPending();
  static bool HasPending() { return !S().pending.empty(); }
  // Forgets pending loads and every listener (engine teardown).
  static void Reset();

 private:
  static bool Read(AsyncOperation& op);
  static void Activate(AsyncOperation& op);
  static SceneManagerState& S() {
    return *Context::Main("SceneManager is used with no live engine context, or off its main thread").scenes;
  }
};

}  // namespace Engine
