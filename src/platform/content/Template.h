#pragma once
// An object template: a tree of objects kept as content. Each Instantiate builds a fresh,
// deep copy; references inside the tree point into the copy, references to assets and to
// outside objects are shared.
#include <string>

#include "platform/content/DataAsset.h"
#include "platform/content/ReadContext.h"
#include "platform/math/Vector.h"

namespace Engine {

class GameObject;
class Transform;

class Template : public DataAsset {
 public:
  Template(std::string file, Json root) : file_(std::move(file)), root_(std::move(root)) {}
  const std::string& file() const { return file_; }
  const Json& root() const { return root_; }

 private:
  std::string file_;
  Json root_;
};

// Builds a copy of the template in the active scene (or under parent); creation and enable
// of its active components run before this returns. Null (with an error) on a null template.
GameObject* Instantiate(const Template* original, Transform* parent = nullptr);
GameObject* Instantiate(const Template* original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);

}  // namespace Engine
