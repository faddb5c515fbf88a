/*
 * Queues scene loads and carries them out in two steps: Read parses the scene file into the
 * operation, and Activate swaps or adds the scene in the current World. LoadSceneAsync only checks
 * the name and queues; ProcessPending later takes the queue from the front, while LoadScene runs
 * both steps at once. The queue and the listeners live in the context's SceneManagerState.
 */
#include "platform/scene/SceneManager.h"

#include "platform/content/ContentDatabase.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/log/Log.h"
#include "platform/object/World.h"

namespace Engine {

// A name that is refused is never queued: its operation comes back already done and failed, so a
// caller can test it at once.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName_ = name;
  op->mode_ = mode;
  ContentDatabase* db = ContentDatabase::Current();
  if (!db || db->BuildIndexOf(name) < 0) {
    Log::Error("Scene '" + name + "' is not in the build list (assets/build.json); nothing is loaded");
    op->failed_ = true;
    op->done_ = true;
    return op;
  }
  Log::Info("Loading scene '" + name + "'" + (mode == LoadSceneMode::Additive ? " (additive)" : ""));
  S().pending.push_back(op);
  return op;
}

// Needs a current ContentDatabase. On success the parsed file waits in content_ for Activate, and
// on failure the operation is finished here.
bool SceneManager::Read(AsyncOperation& op) {
  ContentDatabase* db = ContentDatabase::Current();
  auto path = db->ScenePath(op.sceneName_);
  const std::string shown = db->Shown(path);
  auto j = ContentDatabase::ReadJsonFile(path, shown);
  op.read_ = true;
  // Only a file that is a scene replaces the loaded ones; anything else fails before them.
  if (j && !(j->is_object() && j->contains("objects") && (*j)["objects"].is_array())) {
    Log::Error(shown + ": a scene file must be {\"objects\": [...]}");
    j.reset();
  }
  if (!j) {
    Log::Error("Scene '" + op.sceneName_ + "' could not be read; the loaded scenes stay as they are");
    op.failed_ = true;
    op.done_ = true;
    return false;
  }
  op.content_ = std::make_shared<Json>(std::move(*j));
  op.progress_ = 0.9f;
  return true;
}

// Needs a successful Read first, since it builds from content_, and a current World.
void SceneManager::Activate(AsyncOperation& op) {
  World* w = World::Current();
  ContentDatabase* db = ContentDatabase::Current();
  if (op.mode_ == LoadSceneMode::Single) {
    // Copy: unloading edits the list.
    std::vector<Scene*> old;
    for (auto& s : w->scenes()) old.push_back(s.get());
    for (Scene* s : old) {
      std::unique_ptr<Scene> unloaded = w->UnloadScene(s);  // kept until listeners have read it
      S().sceneUnloaded.Invoke(unloaded.get());
    }
  }
  Scene* scene = w->CreateScene(op.sceneName_, db->BuildIndexOf(op.sceneName_));
  // An additive load takes over as active scene only when there is none.
  if (op.mode_ == LoadSceneMode::Single || !w->activeScene()) w->SetActiveScene(scene);
  auto path = db->ScenePath(op.sceneName_);
  ObjectBuilder builder(db->Shown(path));
  builder.BuildScene(*std::static_pointer_cast<Json>(op.content_), scene);
  // Set before Finish, so whatever runs from there on finds the scene loaded and SetActiveScene
  // accepts it.
  scene->set_loaded(true);
  builder.Finish();
  op.content_.reset();
  op.progress_ = 1.0f;
  Log::Info("Scene '" + op.sceneName_ + "' loaded");
  S().sceneLoaded.Invoke(scene, op.mode_);
  // Comes after the listeners, which therefore still see isDone() false.
  op.done_ = true;
}

void SceneManager::ProcessPending() {
  // In request order; a load held back from activation holds back the ones after it.
  std::vector<std::shared_ptr<AsyncOperation>>& pending = S().pending;
  while (!pending.empty()) {
    // Copies the shared pointer, so the operation outlives its removal from the queue.
    auto op = pending.front();
    if (!op->read_ && !Read(*op)) {
      pending.erase(pending.begin());
      continue;
    }
    // The operation stays at the front with read_ set, so the next call does not read its file
    // again.
    if (!op->allowSceneActivation) break;
    // Removed before activation, because listeners may queue or load scenes; what they queue is
    // handled by this same loop.
    pending.erase(pending.begin());
    Activate(*op);
  }
}

bool SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  auto op = LoadSceneAsync(name, mode);
  // Only a refused name is done this early.
  if (op->done_) return false;
  // Takes out just this request; earlier ones stay queued and are overtaken.
  std::erase(S().pending, op);
  if (!Read(*op)) return false;
  Activate(*op);
  return true;
}

Scene* SceneManager::GetActiveScene() {
  World* w = World::Current();
  return w ? w->activeScene() : nullptr;
}

bool SceneManager::SetActiveScene(Scene* scene) {
  World* w = World::Current();
  if (!w || !scene || !scene->isLoaded()) return false;
  w->SetActiveScene(scene);
  return true;
}

int SceneManager::sceneCount() {
  World* w = World::Current();
  return w ? static_cast<int>(w->scenes().size()) : 0;
}

int SceneManager::sceneCountInBuildSettings() {
  ContentDatabase* db = ContentDatabase::Current();
  return db ? static_cast<int>(db->buildScenes().size()) : 0;
}

std::string SceneManager::GetSceneNameByBuildIndex(int index) {
  ContentDatabase* db = ContentDatabase::Current();
  if (!db || index < 0 || index >= static_cast<int>(db->buildScenes().size())) return {};
  return db->buildScenes()[static_cast<std::size_t>(index)];
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
  World* w = World::Current();
  if (!w) return nullptr;
  // If several scenes share the name, the first in the World's list is returned.
  for (auto& s : w->scenes())
    if (s->name() == name) return s.get();
  return nullptr;
}

// Dropped operations are not marked done, so a caller still holding one sees isDone() stay false.
void SceneManager::Reset() {
  SceneManagerState& s = S();
  s.pending.clear();
  s.sceneLoaded.Clear();
  s.sceneUnloaded.Clear();
}

}  // namespace Engine
