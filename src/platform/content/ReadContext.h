#pragma once
// Where a value is being read from, so that every content error names the file, the object,
// the component and the field. Object and component references are resolved against the
// scope: the root objects of the tree being built (a scene, or one template copy).
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

class GameObject;
class Object;
using Json = nlohmann::json;
// The roots a tree's paths start from, by the name they have in content.
using ObjectScope = std::vector<std::pair<std::string, GameObject*>>;

struct ReadContext {
  std::string file;
  std::string object;     // path of the object in its tree, or the asset name
  std::string component;  // type name, when reading a component's fields
  std::vector<std::string> fieldPath;
  const ObjectScope* scope = nullptr;
  int errors = 0;

  std::string Where() const;
  void Error(const std::string& message);

  struct FieldScope {
    ReadContext& ctx;
    FieldScope(ReadContext& c, std::string name) : ctx(c) { ctx.fieldPath.push_back(std::move(name)); }
    ~FieldScope() { ctx.fieldPath.pop_back(); }
  };

  // Resolves {"object": "Root/Child"} against the scope; logs and returns null if absent.
  GameObject* FindObject(const std::string& path);
};

std::string JsonKind(const Json& j);

}  // namespace Engine
