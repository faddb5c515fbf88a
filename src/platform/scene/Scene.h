#pragma once
// A loaded scene: a name, its place in the build list and the root objects it owns.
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
  bool IsPersistent() const { return buildIndex_ == kPersistentIndex; }

  std::vector<GameObject*> GetRootGameObjects() const;
  std::size_t rootCount() const { return roots_.size(); }

  static constexpr int kPersistentIndex = -2;

 private:
  friend class GameObject;
  friend class World;
  friend class Transform;
  friend class ObjectBuilder;
  friend class SceneManager;
  std::string name_;
  int buildIndex_;
  int handle_;
  bool loaded_ = false;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace Engine
