/*
 * Runs the life cycle of behaviours and scenes. Activate awakens a behaviour and enables it if its
 * object is active; until it has started, enabling puts it in the start queue, and RunStarts then
 * calls Start and lists it for its frame phases. Later enables list it directly. Destruction is
 * queued by handle and carried out by FlushDestroyQueue, while unloading a scene destroys its
 * roots at once. Flags on the behaviour record which steps are done, so repeated calls do nothing.
 */
#include "platform/object/World.h"

#include <algorithm>
#include <utility>

#include "platform/routine/RoutineScheduler.h"

namespace Engine {

// UpdateList has no default constructor, so the array is built by expanding one index per phase.
std::array<UpdateList, kFramePhaseCount> World::MakeLists() {
  return []<std::size_t... I>(std::index_sequence<I...>) {
    return std::array<UpdateList, kFramePhaseCount>{UpdateList(static_cast<FramePhase>(I))...};
  }(std::make_index_sequence<kFramePhaseCount>{});
}

World::World() {
  persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", Scene::kPersistentIndex, 0);
  persistent_->set_loaded(true);
}

World::~World() { Clear(); }

Scene* World::CreateScene(const std::string& name, int buildIndex) {
  scenes_.push_back(std::make_unique<Scene>(name, buildIndex, nextSceneHandle_++));
  Scene* s = scenes_.back().get();
  if (!active_) active_ = s;
  return s;
}

void World::Awaken(Behaviour* b) {
  if (b->awoken_) return;
  // Set before the call, so that a nested Awaken cannot run Awake twice.
  b->awoken_ = true;
  b->Awake();
}

void World::Enable(Behaviour* b) {
  if (b->live_ || !b->enabled_ || !b->IsAlive()) return;
  // Set before the callback: Disable does nothing unless live_ is set, so OnEnable could not
  // switch the behaviour off otherwise.
  b->live_ = true;
  b->OnEnable();
  if (!b->live_) return;  // disabled itself inside OnEnable
  if (!b->started_) {
    // A behaviour disabled and enabled again before its Start keeps its one place in the queue.
    if (!b->startQueued_) {
      b->startQueued_ = true;
      startQueue_.emplace_back(b, b->handle());
    }
  } else {
    List(b);
  }
}

void World::Activate(Behaviour* b) {
  Awaken(b);
  GameObject* go = b->gameObject();
  if (b->IsAlive() && go && go->activeInHierarchy()) Enable(b);
}

void World::List(Behaviour* b) {
  // Each listing gets a higher number, so a behaviour enabled again runs after the others of its
  // execution order.
  ++enableSequence_;
  for (std::size_t p = 0; p < kFramePhaseCount; ++p)
    if (b->hooks_ & HookBit(static_cast<FramePhase>(p))) lists_[p].Add(b, enableSequence_);
}

void World::Unlist(Behaviour* b) {
  for (UpdateList& list : lists_) list.Remove(b);
}

void World::Disable(Behaviour* b) {
  if (!b->live_) return;
  b->live_ = false;
  Unlist(b);
  b->OnDisable();
}

void World::Deactivate(Behaviour* b) {
  Disable(b);
  if (b->hasRoutines_) routines_.StopOwner(b);
}

void World::TearDown(Behaviour* b) {
  Deactivate(b);
  if (b->awoken_) b->OnDestroy();
}

void World::RunStarts() {
  if (startQueue_.empty()) return;
  // Behaviours enabled by a Start go into the emptied member queue and wait for the next
  // RunStarts; this loop's vector does not change under it.
  auto queue = std::move(startQueue_);
  startQueue_.clear();
  for (auto& [b, handle] : queue) {
    // The handle is tested before b is touched, since the behaviour may be gone by now.
    if (!Object::IsAlive(handle)) continue;
    b->startQueued_ = false;
    // One that is disabled now is dropped, but startQueued_ is already cleared, so its next Enable
    // queues it again.
    if (!b->live_ || b->started_ || b->gameObject()->IsPendingDestroy()) continue;
    b->started_ = true;
    b->Start();
    if (b->live_ && b->IsAlive()) List(b);
  }
}

void World::QueueDestroy(Object* object) {
  if (!object || !object->IsAlive()) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    if (go->pendingDestroy_) return;
    go->pendingDestroy_ = true;
  }
  destroyQueue_.push_back(object->handle());
}

void World::FlushDestroyQueue() {
  // Destroy callbacks may queue more destruction; keep going until the queue is empty.
  destroyWalk_.CheckEdit("the destroy queue is flushed from inside its own flush");
  WalkGuard::Scope walking(destroyWalk_);
  while (!destroyQueue_.empty()) {
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (ObjectHandle h : queue) {
      Object* o = Object::Resolve(h);
      // An object destroyed since it was queued, or queued twice, no longer resolves and is
      // skipped.
      if (!o) continue;
      GameObject::DestroyImmediate(o);
    }
  }
  for (auto& sc : scenes_) sc->CloseGaps();
  persistent_->CloseGaps();
}

void World::DestroyRoots(Scene* scene) {
  // Disable every object first so that every listener withdraws before anything is freed.
  // Index loops: a callback may still add roots, which go the same way.
  for (std::size_t i = 0; i < scene->slotCount(); ++i) {
    GameObject* root = scene->slot(i);
    if (root && root->activeInHierarchy()) root->PropagateActivation(false);
  }
  for (std::size_t i = 0; i < scene->slotCount(); ++i)
    if (GameObject* root = scene->slot(i)) root->DestroyNow();
  scene->roots_.clear();
  scene->holes_ = 0;
}

std::unique_ptr<Scene> World::UnloadScene(Scene* scene) {
  if (!scene) return nullptr;
  DestroyRoots(scene);
  scene->set_loaded(false);
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [scene](auto& s) { return s.get() == scene; });
  // Stays null for a scene that is not in the list, such as the persistent one.
  std::unique_ptr<Scene> unloaded;
  if (it != scenes_.end()) {
    unloaded = std::move(*it);
    scenes_.erase(it);
  }
  if (active_ == scene) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
  return unloaded;
}

void World::MoveToScene(GameObject* root, Scene* scene) {
  if (!root || !scene || root->parent_ || root->scene_ == scene) return;
  std::unique_ptr<GameObject> owned = root->TakeFromOwner();
  if (!owned) return;
  scene->AddRoot(std::move(owned));
  root->SetSceneRecursive(scene);
}

void World::Clear() {
  routines_.StopAll();
  while (!scenes_.empty()) UnloadScene(scenes_.back().get());
  if (persistent_) DestroyRoots(persistent_.get());
  // Emptied after the scenes, because their teardown callbacks may have queued more.
  destroyQueue_.clear();
  startQueue_.clear();
  active_ = nullptr;
}

}  // namespace Engine
