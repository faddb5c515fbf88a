/*
 * Stores a scene's name, build index and handle, and lists its root objects as plain pointers that
 * the scene goes on owning.
 */
#include "platform/scene/Scene.h"

#include "platform/object/GameObject.h"

namespace Engine {

Scene::Scene(std::string name, int buildIndex, int handle)
    : name_(std::move(name)), buildIndex_(buildIndex), handle_(handle) {}

Scene::~Scene() = default;

// The list is a snapshot, so the caller may add or remove roots while walking it, but each pointer
// lasts only as long as its object.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  out.reserve(roots_.size());
  for (auto& r : roots_) out.push_back(r.get());
  return out;
}

}  // namespace Engine
