#include "platform/object/ObjectConstruction.h"

#include <unordered_set>

#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "platform/object/World.h"

namespace Engine {

GameObject* ObjectConstruction::CreateObject(const std::string& name, GameObject* parent, Scene* scene) {
  auto owned = std::make_unique<GameObject>(name);
  GameObject* go = owned.get();
  go->building_ = true;
  if (parent) {
    go->parent_ = parent;
    go->scene_ = parent->scene_;
    parent->children_.push_back(std::move(owned));
    parent->transform()->NoteChildrenChanged();
  } else {
    go->scene_ = scene;
    scene->AddRoot(std::move(owned));
  }
  built_.push_back(go);
  return go;
}

Component* ObjectConstruction::AddComponent(GameObject* object, std::unique_ptr<Component> component) {
  return object->Attach(std::move(component), false);
}

Transform* ObjectConstruction::SetTransform(GameObject* object, std::unique_ptr<Transform> transform) {
  return object->ReplaceTransform(std::move(transform));
}

void ObjectConstruction::Activate() {
  for (GameObject* go : built_) go->building_ = false;
  // Trees built under an existing parent have their top in built_ as well: activate the top
  // of every new tree exactly once. Handles, because one tree's callbacks may destroy another.
  const std::unordered_set<GameObject*> built(built_.begin(), built_.end());
  std::vector<std::pair<GameObject*, ObjectHandle>> tops;
  for (GameObject* go : built_)
    if (!go->parent() || !built.count(go->parent())) tops.emplace_back(go, go->handle());
  built_.clear();
  if (!World::Current()) return;
  for (auto& [top, handle] : tops)
    if (Object::IsAlive(handle)) top->PropagateActivation(true);
}

}  // namespace Engine
