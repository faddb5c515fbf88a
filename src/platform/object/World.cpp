#include "platform/object/World.h"

#include <algorithm>

#include "platform/routine/RoutineScheduler.h"

namespace Engine {

// ---- UpdateList -------------------------------------------------------------------------

// listIndex_: -1 not listed; >= 0 position in items_; <= -2 position -(index + 2) in pending_.
void UpdateList::Add(Behaviour* b, std::uint64_t sequence) {
  if (b->listIndex_[hook_] != -1) return;
  b->listIndex_[hook_] = -2 - static_cast<std::int32_t>(pending_.size());
  pending_.push_back({b, b->ExecutionOrder(), sequence});
}

void UpdateList::Remove(Behaviour* b) {
  std::int32_t& index = b->listIndex_[hook_];
  if (index == -1) return;
  if (index <= -2) {
    pending_[static_cast<std::size_t>(-2 - index)].b = nullptr;
  } else {
    items_[static_cast<std::size_t>(index)] = nullptr;
    dirty_ = true;
  }
  index = -1;
}

void UpdateList::Flush() {
  if (pending_.empty() && !dirty_) return;
  walk_.CheckEdit("an update list is rebuilt while it is walked");
  std::stable_sort(pending_.begin(), pending_.end(), [](const Pending& a, const Pending& b) {
    return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
  });
  std::vector<Behaviour*> items;
  std::vector<int> orders;
  std::vector<std::uint64_t> sequences;
  items.reserve(items_.size() + pending_.size());
  orders.reserve(items.capacity());
  sequences.reserve(items.capacity());
  std::size_t i = 0, j = 0;
  auto takeOld = [&] {
    if (items_[i]) {
      items.push_back(items_[i]);
      orders.push_back(orders_[i]);
      sequences.push_back(sequences_[i]);
    }
    ++i;
  };
  std::erase_if(pending_, [](const Pending& p) { return p.b == nullptr; });
  auto takeNew = [&] {
    items.push_back(pending_[j].b);
    orders.push_back(pending_[j].order);
    sequences.push_back(pending_[j].sequence);
    ++j;
  };
  while (i < items_.size() || j < pending_.size()) {
    if (j == pending_.size()) {
      takeOld();
    } else if (i == items_.size()) {
      takeNew();
    } else if (orders_[i] < pending_[j].order ||
               (orders_[i] == pending_[j].order && sequences_[i] < pending_[j].sequence)) {
      takeOld();
    } else {
      takeNew();
    }
  }
  items_ = std::move(items);
  orders_ = std::move(orders);
  sequences_ = std::move(sequences);
  for (std::size_t k = 0; k < items_.size(); ++k) items_[k]->listIndex_[hook_] = static_cast<std::int32_t>(k);
  pending_.clear();
  dirty_ = false;
}

void UpdateList::Walk() {
  walk_.CheckEdit("an update list is walked from inside its own walk (a frame phase run from inside itself)");
  Flush();
  WalkGuard::Scope walking(walk_);
  const std::size_t n = items_.size();
  Behaviour* const* items = items_.data();
  switch (hook_) {
    case 0:
      for (std::size_t k = 0; k < n; ++k)
        if (Behaviour* b = items[k]) b->Update();
      break;
    case 1:
      for (std::size_t k = 0; k < n; ++k)
        if (Behaviour* b = items[k]) b->LateUpdate();
      break;
    default:
      for (std::size_t k = 0; k < n; ++k)
        if (Behaviour* b = items[k]) b->FixedUpdate();
      break;
  }
}

// ---- World ------------------------------------------------------------------------------

World::World() {
  persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", Scene::kPersistentIndex, 0);
  persistent_->loaded_ = true;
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
  b->awoken_ = true;
  b->Awake();
}

void World::Enable(Behaviour* b) {
  if (b->live_ || !b->enabled_ || !b->IsAlive()) return;
  b->live_ = true;
  b->OnEnable();
  if (!b->live_) return;  // disabled itself inside OnEnable
  if (!b->started_) {
    if (!b->startQueued_) {
      b->startQueued_ = true;
      startQueue_.emplace_back(b, b->handle());
    }
  } else {
    ++enableSequence_;
    if (b->hooks_ & kHookUpdate) update_.Add(b, enableSequence_);
    if (b->hooks_ & kHookLateUpdate) lateUpdate_.Add(b, enableSequence_);
    if (b->hooks_ & kHookFixedUpdate) fixedUpdate_.Add(b, enableSequence_);
  }
}

void World::Unlist(Behaviour* b) {
  update_.Remove(b);
  lateUpdate_.Remove(b);
  fixedUpdate_.Remove(b);
}

void World::Disable(Behaviour* b) {
  if (!b->live_) return;
  b->live_ = false;
  Unlist(b);
  b->OnDisable();
}

void World::ActivateNew(GameObject* root) {
  if (!root->activeInHierarchy()) return;
  // Index loops: a callback may add components or children while we walk.
  for (std::size_t i = 0; i < root->components_.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(root->components_[i].get());
    if (!b || !b->IsAlive()) continue;
    Awaken(b);
    if (root->activeInHierarchy()) Enable(b);
  }
  for (std::size_t i = 0; i < root->children_.size(); ++i) ActivateNew(root->children_[i].get());
}

void World::RunStarts() {
  if (startQueue_.empty()) return;
  auto queue = std::move(startQueue_);
  startQueue_.clear();
  for (auto& [b, handle] : queue) {
    if (!Object::IsAlive(handle)) continue;
    b->startQueued_ = false;
    if (!b->live_ || b->started_ || b->gameObject()->IsPendingDestroy()) continue;
    b->started_ = true;
    b->Start();
    if (b->live_ && b->IsAlive()) {
      ++enableSequence_;
      if (b->hooks_ & kHookUpdate) update_.Add(b, enableSequence_);
      if (b->hooks_ & kHookLateUpdate) lateUpdate_.Add(b, enableSequence_);
      if (b->hooks_ & kHookFixedUpdate) fixedUpdate_.Add(b, enableSequence_);
    }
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
      if (!o) continue;
      GameObject::DestroyImmediate(o);
    }
  }
}

void World::DestroyRoots(Scene* scene) {
  // Disable every object first so that every listener withdraws before anything is freed.
  // Index loops: a callback may still add roots, which go the same way.
  for (std::size_t i = 0; i < scene->roots_.size(); ++i) {
    GameObject* root = scene->roots_[i].get();
    if (root->activeInHierarchy()) root->PropagateActivation(false);
  }
  for (std::size_t i = 0; i < scene->roots_.size(); ++i) scene->roots_[i]->DestroyNow();
  scene->roots_.clear();
}

std::unique_ptr<Scene> World::UnloadScene(Scene* scene) {
  if (!scene) return nullptr;
  DestroyRoots(scene);
  scene->loaded_ = false;
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [scene](auto& s) { return s.get() == scene; });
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
  scene->roots_.push_back(std::move(owned));
  root->SetSceneRecursive(scene);
}

void World::Clear() {
  routines_.StopAll();
  while (!scenes_.empty()) UnloadScene(scenes_.back().get());
  if (persistent_) DestroyRoots(persistent_.get());
  destroyQueue_.clear();
  startQueue_.clear();
  active_ = nullptr;
}

}  // namespace Engine
