#pragma once
// A scene object: a name, a tag, a layer, its own active flag, a transform and components.
// It owns its transform (a Transform, or a subclass such as RectTransform), its components
// and its children; a scene owns its root objects.
#include <memory>
#include <string>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Transform.h"

namespace Engine {

class Scene;

class GameObject : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  // Creates an empty object at the root of the active scene.
  static GameObject* Create(std::string name);

  Transform* transform() { return transform_.get(); }
  const Transform* transform() const { return transform_.get(); }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  // Runs enable/disable (and first creation) of everything whose activity changes, at once.
  void SetActive(bool active);

  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void set_layer(int layer) { layer_ = layer; }

  Scene* scene() const;

  // Adds a component; on an object active in the hierarchy its creation and enable run
  // before this returns. A transform kind (RectTransform) replaces the object's transform
  // instead, keeping its local placement.
  template <typename T>
  T* AddComponent() {
    if constexpr (std::is_base_of_v<Transform, T>) {
      auto owned = std::make_unique<T>();
      T* raw = owned.get();
      ReplaceTransform(std::move(owned));
      return raw;
    }
    auto owned = std::make_unique<T>();
    T* raw = owned.get();
    if constexpr (std::is_base_of_v<Behaviour, T>) SetHooks<T>(*raw);
    Attach(std::move(owned), true);
    return raw;
  }
  // Attaches a component made elsewhere (the content loader). runLifeCycle=false leaves it
  // for the activation of its tree (ObjectConstruction).
  Component* Attach(std::unique_ptr<Component> component, bool runLifeCycle);
  // Puts a transform of another kind in place of the current one; the old one is destroyed
  // (its handles read as empty) and the local placement carries over.
  Transform* ReplaceTransform(std::unique_ptr<Transform> transform);

  template <typename T>
  T* GetComponent() const {
    if constexpr (std::is_base_of_v<Transform, T>) {
      return dynamic_cast<T*>(transform_.get());
    } else {
      for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && static_cast<const Object*>(t)->IsAlive()) return t;
      return nullptr;
    }
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && static_cast<const Object*>(t)->IsAlive()) out.push_back(t);
    return out;
  }
  // Depth first, this object first, children in order.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (auto& child : children_)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  GameObject* parent() const { return parent_; }

  // Deferred destruction at the end of the frame (disable, then destroy, children first).
  static void Destroy(Object* object);
  // At once; for the few places that need it. Not for use on an object in the middle of
  // its own callback.
  static void DestroyImmediate(Object* object);
  // Moves a root object (or the root of the given object) to the persistent scene.
  static void DontDestroyOnLoad(GameObject* object);
  static GameObject* Find(const std::string& name);

  bool IsPendingDestroy() const { return pendingDestroy_; }

  template <class D>
  static void Describe(D& d) {
    d.Method("SetActive", &GameObject::SetActive);
  }

 private:
  friend class Transform;
  friend class World;
  friend class Scene;
  friend class ObjectConstruction;
  friend class Behaviour;
  template <typename T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && static_cast<const Object*>(t)->IsAlive()) out.push_back(t);
    for (auto& child : children_) child->template CollectInChildren<T>(out, includeInactive);
  }
  void PropagateActivation(bool becameActive);
  void DestroyNow();  // the end-of-frame work of a destroy, for this subtree
  // Takes this object out of its parent's children or its scene's roots and hands over the
  // ownership (empty if it was in neither).
  std::unique_ptr<GameObject> TakeFromOwner();
  void SetSceneRecursive(Scene* scene);

  std::unique_ptr<Transform> transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::size_t ownerIndex_ = 0;  // slot among the scene's roots, while this is a root
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool pendingDestroy_ = false;
  bool building_ = false;  // under construction: no life cycle yet
};

template <typename T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

}  // namespace Engine
