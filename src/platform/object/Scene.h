#pragma once
// A loaded scene: a name, its place in the build list and the root objects it owns. Each
// root knows its own slot, so taking one out costs the same however many roots there are;
// emptied slots are closed up at the end of the frame, never during a walk of the roots.
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;

class Scene {
 public:
  Scene(std::string name, int buildIndex, int handle);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  int handle() const { return handle_; }
  bool isLoaded() const { return loaded_; }
  void set_loaded(bool loaded) { loaded_ = loaded; }
  bool IsPersistent() const { return buildIndex_ == kPersistentIndex; }

  std::vector<GameObject*> GetRootGameObjects() const;
  std::size_t rootCount() const { return roots_.size() - holes_; }

  static constexpr int kPersistentIndex = -2;

 private:
  friend class GameObject;
  friend class ObjectConstruction;
  friend class Transform;
  friend class World;
  // Appends a root; it must have no parent. The object's scene is set by the caller.
  void AddRoot(std::unique_ptr<GameObject> root);
  // Hands over the ownership of one of this scene's roots and leaves its slot empty.
  std::unique_ptr<GameObject> TakeRoot(GameObject* root);
  // Closes up the emptied slots once they are at least half of them (so the cost of a
  // removal stays constant on average); only between walks.
  void CloseGaps();
  // Index loops over slots; empty slots read as null.
  std::size_t slotCount() const { return roots_.size(); }
  GameObject* slot(std::size_t i) const { return roots_[i].get(); }

  std::string name_;
  int buildIndex_;
  int handle_;
  bool loaded_ = false;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::size_t holes_ = 0;
};

}  // namespace Engine
