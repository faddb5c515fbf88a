/*
 * Keeps a scene's roots in slots: AddRoot writes the slot number into the object, TakeRoot uses it
 * to empty that slot, and CloseGaps renumbers the roots that are left.
 */
#include "platform/object/Scene.h"

#include "platform/object/GameObject.h"

namespace Engine {

Scene::Scene(std::string name, int buildIndex, int handle)
    : name_(std::move(name)), buildIndex_(buildIndex), handle_(handle) {}

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  out.reserve(rootCount());
  for (auto& r : roots_)
    if (r) out.push_back(r.get());
  return out;
}

void Scene::AddRoot(std::unique_ptr<GameObject> root) {
  root->ownerIndex_ = roots_.size();
  roots_.push_back(std::move(root));
}

std::unique_ptr<GameObject> Scene::TakeRoot(GameObject* root) {
  const std::size_t i = root->ownerIndex_;
  // The slot must still hold this very object; otherwise nothing is taken and the caller gets
  // null.
  if (i >= roots_.size() || roots_[i].get() != root) return nullptr;
  ++holes_;
  return std::move(roots_[i]);
}

void Scene::CloseGaps() {
  // Of 10 slots, 4 holes stay and 5 are closed up.
  if (holes_ == 0 || holes_ * 2 < roots_.size()) return;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < roots_.size(); ++i) {
    if (!roots_[i]) continue;
    roots_[i]->ownerIndex_ = kept;
    if (kept != i) roots_[kept] = std::move(roots_[i]);
    ++kept;
  }
  roots_.resize(kept);
  holes_ = 0;
}

}  // namespace Engine
