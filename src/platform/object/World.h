#pragma once
// The world of one run: its scenes and their objects, the per-frame hook lists (one per
// FramePhase), the start and destroy queues, the routine scheduler and the layer table.
// One world is current at a time (the current context's); the static facades of the
// engine reach it through Current().
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/context/Context.h"
#include "platform/context/WalkGuard.h"
#include "platform/event/Event.h"
#include "platform/object/Component.h"
#include "platform/object/FramePhase.h"
#include "platform/object/GameObject.h"
#include "platform/object/LayerTable.h"
#include "platform/object/Scene.h"
#include "platform/object/UpdateList.h"
#include "platform/routine/RoutineScheduler.h"

namespace Engine {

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
  const Scene* persistentScene() const { return persistent_.get(); }
  Scene* activeScene() const { return active_; }
  void SetActiveScene(Scene* scene) { active_ = scene; }
  const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
  // Disables and destroys every object of the scene, then removes it from the world; the
  // empty scene is handed back so that it can still be named in notifications.
  std::unique_ptr<Scene> UnloadScene(Scene* scene);
  void MoveToScene(GameObject* root, Scene* scene);

  // Life cycle, driven by GameObject and the object construction; each step is written
  // once, here.
  void Awaken(Behaviour* b);
  void Enable(Behaviour* b);
  // Creation, then enable while the object is still active in the hierarchy.
  void Activate(Behaviour* b);
  void Disable(Behaviour* b);
  // Disable, and the end of the behaviour's routines (an object leaving the hierarchy).
  void Deactivate(Behaviour* b);
  // Deactivate, then destruction when it was created.
  void TearDown(Behaviour* b);

  // Frame phases.
  void RunStarts();
  void RunPhase(FramePhase phase) { lists_[static_cast<std::size_t>(phase)].Walk(); }
  void RunPhase(FramePhase phase, UpdateList::BeforeHook before, void* context) {
    lists_[static_cast<std::size_t>(phase)].Walk(before, context);
  }
  std::size_t listedCount(FramePhase phase) const { return lists_[static_cast<std::size_t>(phase)].size(); }
  void QueueDestroy(Object* object);
  void FlushDestroyQueue();
  std::size_t pendingDestroyCount() const { return destroyQueue_.size(); }

  RoutineScheduler& routines() { return routines_; }
  LayerTable& layers() { return layers_; }
  const LayerTable& layers() const { return layers_; }

  // Tears every scene down (used by the app at shutdown and by tests).
  void Clear();

 private:
  friend class GameObject;
  friend class Behaviour;
  // Into the lists of every phase it has a hook for.
  void List(Behaviour* b);
  void Unlist(Behaviour* b);
  void DestroyRoots(Scene* scene);
  static std::array<UpdateList, kFramePhaseCount> MakeLists();

  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> persistent_;
  Scene* active_ = nullptr;
  int nextSceneHandle_ = 1;
  std::array<UpdateList, kFramePhaseCount> lists_ = MakeLists();
  std::uint64_t enableSequence_ = 0;
  std::vector<std::pair<Behaviour*, ObjectHandle>> startQueue_;
  std::vector<ObjectHandle> destroyQueue_;
  WalkGuard destroyWalk_;
  RoutineScheduler routines_;
  LayerTable layers_;
};

}  // namespace Engine
