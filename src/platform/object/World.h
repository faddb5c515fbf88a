#pragma once
// The world of one run: its scenes and their objects, the per-frame hook lists, the start,
// destroy and activation queues, and the routine scheduler. One world is current at a time
// (the current context's); the static facades of the engine reach it through Current().
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/context/Context.h"
#include "platform/context/WalkGuard.h"
#include "platform/event/Event.h"
#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/Scene.h"

namespace Engine {

// Behaviours that override one per-frame hook, in execution order. Changes made while the
// list is walked take effect at the start of the next walk.
class UpdateList {
 public:
  explicit UpdateList(int hook) : hook_(hook) {}
  void Add(Behaviour* b, std::uint64_t sequence);
  void Remove(Behaviour* b);
  void Walk();
  std::size_t size() const { return items_.size() + pending_.size(); }

 private:
  void Flush();
  int hook_;
  std::vector<Behaviour*> items_;
  std::vector<int> orders_;
  std::vector<std::uint64_t> sequences_;
  struct Pending {
    Behaviour* b;
    int order;
    std::uint64_t sequence;
  };
  std::vector<Pending> pending_;
  bool dirty_ = false;
  WalkGuard walk_;
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The current context's world, or null.
  static World* Current() {
    const Context* c = Context::Current();
    return c ? c->world : nullptr;
  }

  // Scenes. The persistent scene holds objects that survive scene loads.
  Scene* CreateScene(const std::string& name, int buildIndex);
  Scene* persistentScene() { return persistent_.get(); }
  Scene* activeScene() const { return active_; }
  void SetActiveScene(Scene* scene) { active_ = scene; }
  const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
  // Disables and destroys every object of the scene, then removes it from the world; the
  // empty scene is handed back so that it can still be named in notifications.
  std::unique_ptr<Scene> UnloadScene(Scene* scene);
  void MoveToScene(GameObject* root, Scene* scene);

  // Life cycle, driven by GameObject and the loader.
  void Awaken(Behaviour* b);
  void Enable(Behaviour* b);
  void Disable(Behaviour* b);
  // Runs creation and enable for a freshly built subtree, depth first in hierarchy order.
  void ActivateNew(GameObject* root);

  // Frame phases.
  void RunStarts();
  void RunFixedUpdate() { fixedUpdate_.Walk(); }
  void RunUpdate() { update_.Walk(); }
  void RunLateUpdate() { lateUpdate_.Walk(); }
  void QueueDestroy(Object* object);
  void FlushDestroyQueue();
  std::size_t pendingDestroyCount() const { return destroyQueue_.size(); }

  RoutineScheduler& routines() { return routines_; }

  // Tears every scene down (used by the app at shutdown and by tests).
  void Clear();

 private:
  friend class GameObject;
  friend class Behaviour;
  void Unlist(Behaviour* b);
  void DestroyRoots(Scene* scene);

  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> persistent_;
  Scene* active_ = nullptr;
  int nextSceneHandle_ = 1;
  UpdateList update_{0};
  UpdateList lateUpdate_{1};
  UpdateList fixedUpdate_{2};
  std::uint64_t enableSequence_ = 0;
  std::vector<std::pair<Behaviour*, ObjectHandle>> startQueue_;
  std::vector<ObjectHandle> destroyQueue_;
  WalkGuard destroyWalk_;
  RoutineScheduler routines_;
};

}  // namespace Engine
