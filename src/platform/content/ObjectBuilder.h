#pragma once
// Builds object trees from content: a scene's objects, or a copy of a template. Objects are
// made first, then every component's fields are read (so references inside the tree can be
// resolved), then creation and enable run over the new trees in hierarchy order.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/content/ReadContext.h"
#include "platform/math/Vector.h"
#include "platform/object/ObjectConstruction.h"

namespace Engine {

class GameObject;
class Scene;
class Template;
class Transform;
class Component;
struct TypeInfo;

class ObjectBuilder {
 public:
  // Levels of objects one build may nest: children, and the objects of templates placed
  // inside templates, counted together. A deeper object is reported and left out with
  // everything below it; the rest of the tree is built.
  static constexpr int MAX_DEPTH = 64;

  explicit ObjectBuilder(std::string file) : file_(std::move(file)) {}

  // {"objects": [...]} into the scene's roots.
  void BuildScene(const Json& sceneFile, Scene* scene);
  // One template copy under parent (or at the root of scene).
  GameObject* BuildTemplate(const Template& tpl, Transform* parent, Scene* scene);
  // Reads the fields and runs creation/enable. Returns the number of content errors.
  int Finish();
  int errors() const { return errors_; }

 private:
  struct PendingFields {
    Component* component;
    const TypeInfo* type;
    const Json* fields;
    const ObjectScope* scope;
    std::string file, objectPath;
  };
  GameObject* BuildObject(const Json& j, GameObject* parent, Scene* scene, ObjectScope* scope,
                          const std::string& path, const std::string& file);
  GameObject* BuildInstance(const Json& j, GameObject* parent, Scene* scene, ObjectScope* scope,
                            const std::string& path, const std::string& file);
  GameObject* MakeObject(const std::string& name, GameObject* parent, Scene* scene);
  void ReadPlacement(const Json& j, GameObject* go, ReadContext& ctx);
  void ReadTransformKind(const Json& j, GameObject* go, ReadContext& ctx);

  std::string file_;
  std::vector<std::unique_ptr<ObjectScope>> scopes_;
  std::vector<std::unique_ptr<Json>> keep_;  // override field objects we point into
  std::vector<PendingFields> pending_;
  ObjectConstruction construction_;
  std::vector<const Template*> building_;  // templates being built, outermost first
  int errors_ = 0;
  int depth_ = 0;
};

}  // namespace Engine
