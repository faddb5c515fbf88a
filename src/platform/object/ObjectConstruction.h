#pragma once
// Builds trees of objects with their life cycle held back, then activates them together:
// the way the content loader makes a scene or a template copy. Objects made here run no
// creation or enable (not even through SetActive or enabled changes) until Activate(),
// which runs them over every new tree, top down in hierarchy order. One construction per
// build; main thread only.
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Component;
class GameObject;
class Scene;
class Transform;

class ObjectConstruction {
 public:
  ObjectConstruction() = default;
  ObjectConstruction(const ObjectConstruction&) = delete;
  ObjectConstruction& operator=(const ObjectConstruction&) = delete;

  // A new object, last child of parent, or a root of scene when parent is null.
  GameObject* CreateObject(const std::string& name, GameObject* parent, Scene* scene);
  // Attaches a component to an object of this construction without running its life cycle.
  Component* AddComponent(GameObject* object, std::unique_ptr<Component> component);
  // Gives an object of this construction a transform of another kind.
  Transform* SetTransform(GameObject* object, std::unique_ptr<Transform> transform);
  // Ends the construction: creation and enable for each new tree still alive.
  void Activate();

  const std::vector<GameObject*>& objects() const { return built_; }

 private:
  std::vector<GameObject*> built_;
};

}  // namespace Engine
