/*
 * Builds, activates and tears down trees of game objects, in which a parent or a scene holds the
 * owning pointer while parent_ and scene_ are plain back pointers. An object counts as active when
 * activeSelf_ is set on it and on its whole parent chain, and a change runs down the tree through
 * PropagateActivation, which hands behaviours to the current World. DestroyImmediate deactivates
 * the tree, tears it down children first, marks it dead and only then detaches it from its owner;
 * Destroy merely queues. While building_ is set, neither SetActive nor Attach starts a life cycle.
 */
#include "platform/object/GameObject.h"

#include <algorithm>

#include "platform/context/Assert.h"
#include "platform/log/Log.h"
#include "platform/object/World.h"

namespace Engine {

GameObject::GameObject(std::string name) : transform_(std::make_unique<Transform>()) {
  set_name(std::move(name));
  transform_->gameObject_ = this;
  transform_->set_name(this->name());
}

GameObject::~GameObject() {
  // Children and components go with us; their handles read as empty from here on.
  children_.clear();
  components_.clear();
  MarkDestroyed();
}

GameObject* GameObject::Create(std::string name) {
  World* w = World::Current();
  ENGINE_ASSERT(w != nullptr, "a game object is created with no live engine context (no current world)");
  Scene* scene = w->activeScene();
  // With no active scene, one is created on demand, so the new object has a scene to own it.
  if (!scene) scene = w->CreateScene("Untitled", -1);
  auto owned = std::make_unique<GameObject>(std::move(name));
  GameObject* go = owned.get();
  go->scene_ = scene;
  scene->AddRoot(std::move(owned));
  return go;
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* g = this; g; g = g->parent_)
    if (!g->activeSelf_) return false;
  return true;
}

Scene* GameObject::scene() const { return scene_; }

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  if (parent_) parent_->transform_->NoteChildrenChanged();
  const bool parentActive = !parent_ || parent_->activeInHierarchy();
  if (!active) {
    // Deactivation runs while the flag is still true, so activeInHierarchy still holds for this
    // object during these calls.
    if (parentActive && !building_) PropagateActivation(false);
    activeSelf_ = false;
  } else {
    // Here the flag goes first, because PropagateActivation(true) returns at once unless
    // activeInHierarchy already holds.
    activeSelf_ = true;
    if (parentActive && !building_) PropagateActivation(true);
  }
}

void GameObject::PropagateActivation(bool becameActive) {
  World* w = World::Current();
  if (!w) return;
  if (becameActive) {
    // Checked again at each level, since a callback higher up may have switched this object or an
    // ancestor off in the meantime.
    if (!activeInHierarchy()) return;
    // Index loops: a callback may add components or children while we walk.
    for (std::size_t i = 0; i < components_.size(); ++i) {
      auto* b = dynamic_cast<Behaviour*>(components_[i].get());
      if (b && b->IsAlive()) w->Activate(b);
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
      GameObject* c = children_[i].get();
      // A child that is switched off itself keeps its whole subtree inactive, whatever its
      // ancestors do.
      if (c->activeSelf_) c->PropagateActivation(true);
    }
  } else {
    for (std::size_t i = 0; i < components_.size(); ++i)
      if (auto* b = dynamic_cast<Behaviour*>(components_[i].get())) w->Deactivate(b);
    for (std::size_t i = 0; i < children_.size(); ++i) {
      GameObject* c = children_[i].get();
      if (c->activeSelf_) c->PropagateActivation(false);
    }
  }
}

Component* GameObject::Attach(std::unique_ptr<Component> component, bool runLifeCycle) {
  Component* raw = component.get();
  raw->gameObject_ = this;
  if (raw->name().empty()) raw->set_name(name());
  components_.push_back(std::move(component));
  // If the object is inactive or still being built, the behaviour is only stored, and a later
  // PropagateActivation(true) picks it up.
  if (runLifeCycle && !building_ && activeInHierarchy())
    if (auto* b = dynamic_cast<Behaviour*>(raw)) World::Current()->Activate(b);
  return raw;
}

Transform* GameObject::ReplaceTransform(std::unique_ptr<Transform> transform) {
  Transform* old = transform_.get();
  Transform* fresh = transform.get();
  fresh->gameObject_ = this;
  fresh->set_name(name());
  fresh->localPosition_ = old->localPosition_;
  fresh->localRotation_ = old->localRotation_;
  fresh->localScale_ = old->localScale_;
  // A new count, so a layout on this object that saw the old transform's looks again.
  fresh->childrenVersion_ = old->childrenVersion_ + 1;
  old->MarkDestroyed();
  transform_ = std::move(transform);
  if (parent_) parent_->transform_->NoteChildrenChanged();
  fresh->Invalidate();
  fresh->OnTransformParentChanged();
  return fresh;
}

void GameObject::DestroyNow() {
  World* w = World::Current();
  // Counts down and rechecks the index because a teardown may shrink the list: with three children
  // i is 2, 1, 0, and if the call for 2 leaves one child, 1 is skipped.
  for (std::size_t i = children_.size(); i-- > 0;)
    if (i < children_.size()) children_[i]->DestroyNow();
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (!c->IsAlive()) continue;
    if (auto* b = dynamic_cast<Behaviour*>(c); b && w) w->TearDown(b);
  }
  // Marking waits until the loop above has finished, so that one component's teardown does not
  // find its siblings already marked by this step.
  for (auto& c : components_) c->MarkDestroyed();
  transform_->MarkDestroyed();
  pendingDestroy_ = true;
  MarkDestroyed();
}

std::unique_ptr<GameObject> GameObject::TakeFromOwner() {
  if (!parent_) return scene_ ? scene_->TakeRoot(this) : nullptr;
  auto& list = parent_->children_;
  auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
  if (it == list.end()) return nullptr;
  // Ownership moves out before the erase, which would otherwise delete this object while it is
  // still in use.
  std::unique_ptr<GameObject> owned = std::move(*it);
  list.erase(it);
  parent_->transform_->NoteChildrenChanged();
  return owned;
}

void GameObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& c : children_) c->SetSceneRecursive(scene);
}

void GameObject::Destroy(Object* object) {
  if (World* w = World::Current()) w->QueueDestroy(object);
}

void GameObject::DestroyImmediate(Object* object) {
  if (!object || !object->IsAlive()) return;
  World* w = World::Current();
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    // The whole subtree is deactivated while it is intact; DestroyNow then tears it down from the
    // children up.
    if (go->activeInHierarchy()) go->PropagateActivation(false);
    go->DestroyNow();
    if (go->parent_ || go->scene_) go->TakeFromOwner();  // the returned owner frees the subtree
    return;
  }
  if (dynamic_cast<Transform*>(object)) {
    Log::Error("A Transform cannot be destroyed on its own; destroy its GameObject instead");
    return;
  }
  if (auto* c = dynamic_cast<Component*>(object)) {
    GameObject* go = c->gameObject();
    if (auto* b = dynamic_cast<Behaviour*>(c); b && w) w->TearDown(b);
    if (go) {
      auto& list = go->components_;
      auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
      if (it != list.end()) {
        // The local owner keeps the component alive past the erase, so its destructor runs when
        // the list is already consistent again.
        std::unique_ptr<Component> owned = std::move(*it);
        list.erase(it);
      }
    }
    return;
  }
  Log::Warning("DestroyImmediate: '" + object->name() + "' is not a scene object or component; ignored");
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
  World* w = World::Current();
  if (!w || !object) return;
  GameObject* root = object;
  while (root->parent_) root = root->parent_;
  w->MoveToScene(root, w->persistentScene());
}

namespace {
// Searches depth first and returns the first match, testing an object before its children. The
// name must match exactly, and inactive objects are passed over.
GameObject* FindIn(const std::vector<std::unique_ptr<GameObject>>& list, const std::string& name) {
  for (auto& g : list) {
    if (!g) continue;  // an emptied root slot
    if (g->IsAlive() && g->activeInHierarchy() && g->name() == name) return g.get();
    if (GameObject* f = FindIn(g->children(), name)) return f;
  }
  return nullptr;
}
}  // namespace

GameObject* GameObject::Find(const std::string& name) {
  World* w = World::Current();
  if (!w) return nullptr;
  std::vector<Scene*> scenes;
  for (auto& sc : w->scenes()) scenes.push_back(sc.get());
  // The persistent scene comes last, so on duplicate names an object in an earlier scene wins.
  scenes.push_back(w->persistentScene());
  for (Scene* sc : scenes)
    if (GameObject* f = FindIn(sc->roots_, name)) return f;
  return nullptr;
}

}  // namespace Engine
