/*
 * Turns content JSON into live objects in two phases. BuildScene and BuildTemplate walk the JSON,
 * make objects and components at once, and queue component fields in pending_; Finish then applies
 * the queue in order and activates the new trees. BuildObject, BuildInstance and BuildTemplate
 * call each other recursively, with depth_ limiting the nesting and building_ stopping a template
 * from containing itself. The queue holds pointers into the JSON, so the JSON passed in must
 * outlive the call to Finish. Bad content is logged and left out or left at its default, while the
 * rest of the tree is still built.
 */
#include "platform/content/ObjectBuilder.h"

#include <algorithm>
#include <set>
#include <unordered_set>

#include "platform/content/ContentDatabase.h"
#include "platform/content/Template.h"
#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/World.h"
#include "platform/object/Scene.h"

namespace Engine {

namespace {
// A name used only to label paths in messages before the real read reports a bad value.
std::string NameForPath(const Json& j, const char* key, std::string fallback) {
  if (!j.is_object()) return fallback;
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// Counts the levels of objects being built, templates included, for the whole build.
struct DepthScope {
  // A reference to the builder's own counter, so that recursive calls share one count. Copying is
  // deleted because a copy would lower the count a second time.
  int& depth;
  explicit DepthScope(int& d) : depth(d) { ++depth; }
  ~DepthScope() { --depth; }
  DepthScope(const DepthScope&) = delete;
  DepthScope& operator=(const DepthScope&) = delete;
};
}  // namespace

GameObject* ObjectBuilder::MakeObject(const std::string& name, GameObject* parent, Scene* scene) {
  return construction_.CreateObject(name, parent, scene);
}

// "transform": {"type": "RectTransform", "fields": {...}}: the object's transform kind,
// before the placement keys so that those still apply on top.
void ObjectBuilder::ReadTransformKind(const Json& j, GameObject* go, ReadContext& ctx) {
  auto it = j.find("transform");
  if (it == j.end()) return;
  ReadContext::FieldScope f(ctx, "transform");
  // A transform that is not an object, such as a bare "RectTransform" string, ends up with an
  // empty type name and gets the error below.
  const std::string typeName = it->is_object() ? it->value("type", std::string()) : std::string();
  if (typeName.empty()) {
    ctx.Error("expected {\"type\": \"RectTransform\", \"fields\": {...}}, got " + JsonKind(*it));
    return;
  }
  for (auto k = it->begin(); k != it->end(); ++k)
    if (k.key() != "type" && k.key() != "fields") ctx.Error("unknown key '" + k.key() + "' for a transform");
  const TypeInfo* type = TypeRegistry::Find(typeName);
  // An unknown type or one without a factory leaves this null, and dynamic_cast of null is null,
  // so both share the error for a component that is no transform.
  std::unique_ptr<Component> made = type && type->makeComponent ? type->makeComponent() : nullptr;
  if (!dynamic_cast<Transform*>(made.get())) {
    ctx.Error("'" + typeName + "' is not a transform kind; the object keeps a plain Transform");
    return;
  }
  // The cast was checked above, and release hands ownership to the construction. Fields go to the
  // returned transform.
  Transform* t = construction_.SetTransform(go, std::unique_ptr<Transform>(static_cast<Transform*>(made.release())));
  if (auto fields = it->find("fields"); fields != it->end()) {
    // The copy adds the type name to messages without changing the caller's context. These fields
    // are applied at once, not queued, because ReadPlacement runs next and its keys must win.
    ReadContext tctx = ctx;
    tctx.component = typeName;
    type->ApplyFields(t, *fields, tctx);
    ctx.errors += tctx.errors;
  }
  t->OnAfterDeserialize();
}

// Shared by plain objects and template instances. A missing or unreadable key leaves the current
// value, so an instance giving only "position" keeps the scale its template set, say 2.
void ObjectBuilder::ReadPlacement(const Json& j, GameObject* go, ReadContext& ctx) {
  if (auto it = j.find("active"); it != j.end()) {
    ReadContext::FieldScope f(ctx, "active");
    bool active = true;
    if (ReadValue(*it, active, ctx)) go->SetActive(active);
  }
  if (auto it = j.find("tag"); it != j.end()) {
    ReadContext::FieldScope f(ctx, "tag");
    std::string tag = go->tag();
    if (ReadValue(*it, tag, ctx)) go->set_tag(std::move(tag));
  }
  if (auto it = j.find("layer"); it != j.end()) {
    ReadContext::FieldScope f(ctx, "layer");
    int layer = go->layer();
    if (ReadValue(*it, layer, ctx)) go->set_layer(layer);
  }
  // Fetched here and not passed in, since ReadTransformKind may have given the object another
  // transform just before.
  Transform* t = go->transform();
  if (auto it = j.find("position"); it != j.end()) {
    ReadContext::FieldScope f(ctx, "position");
    Vector3 p = t->localPosition();
    if (ReadValue(*it, p, ctx)) t->set_localPosition(p);
  }
  if (auto it = j.find("rotation"); it != j.end()) {
    ReadContext::FieldScope f(ctx, "rotation");
    Quaternion q;
    if (ReadValue(*it, q, ctx)) t->set_localRotation(q);
  }
  if (auto it = j.find("scale"); it != j.end()) {
    ReadContext::FieldScope f(ctx, "scale");
    Vector3 s = t->localScale();
    if (ReadValue(*it, s, ctx)) t->set_localScale(s);
  }
}

// Makes one object, then its components, then its children by recursion. It returns null only when
// the object itself can't be made; a bad component or child is dropped and its parent stays.
GameObject* ObjectBuilder::BuildObject(const Json& j, GameObject* parent, Scene* scene, ObjectScope* scope,
                                       const std::string& path, const std::string& file) {
  ReadContext ctx;
  ctx.file = file;
  ctx.object = path.empty() ? std::string("<unnamed>") : path;
  if (!j.is_object()) {
    ctx.Error("an object must be a JSON object, got " + JsonKind(j));
    ++errors_;
    return nullptr;
  }
  // An instance is the root object of its copy: the template's root counts the level.
  if (j.contains("template")) return BuildInstance(j, parent, scene, scope, path, file);
  // Tested before this object is counted: with a limit of 64, the outermost object sees depth_ 0,
  // the 64th level sees 63, and the next one sees 64 and is refused.
  if (depth_ >= MAX_DEPTH) {
    ctx.Error("objects are nested deeper than " + std::to_string(MAX_DEPTH) +
              " levels (children and templates inside templates); this object and everything below it are left out");
    ++errors_;
    return nullptr;
  }
  // Lives until the function returns, so the recursion into children below is counted too.
  DepthScope level(depth_);

  static const std::set<std::string> known = {"name", "active", "tag", "layer", "transform", "position",
                                              "rotation", "scale", "components", "children"};
  std::string name = "GameObject";
  if (auto it = j.find("name"); it != j.end()) {
    ReadContext::FieldScope f(ctx, "name");
    ReadValue(*it, name, ctx);
  }
  // Only a root can arrive without a path, and it is then labelled by its own name. The path
  // serves messages; lookups use the scope.
  const std::string myPath = path.empty() ? name : path;
  ctx.object = myPath;
  for (auto it = j.begin(); it != j.end(); ++it)
    if (!known.count(it.key())) {
      ReadContext::FieldScope f(ctx, it.key());
      ctx.Error("unknown key for an object");
    }
  GameObject* go = MakeObject(name, parent, scene);
  // Only roots enter the scope, as deeper objects are reached by path from their root. A
  // template's root placed under a parent is entered by BuildTemplate instead.
  if (!parent) scope->push_back({name, go});
  ReadTransformKind(j, go, ctx);
  ReadPlacement(j, go, ctx);

  if (auto comps = j.find("components"); comps != j.end()) {
    if (!comps->is_array()) {
      ReadContext::FieldScope f(ctx, "components");
      ctx.Error("expected an array of components, got " + JsonKind(*comps));
    } else {
      for (std::size_t i = 0; i < comps->size(); ++i) {
        const Json& c = (*comps)[i];
        // A copy for each component, so that its type name does not show up in later messages
        // about the object.
        ReadContext cctx = ctx;
        std::string typeName = NameForPath(c, "type", std::string());
        // A component without a usable type is shown by its index, so the third one appears as
        // "#2".
        cctx.component = typeName.empty() ? "#" + std::to_string(i) : typeName;
        if (!c.is_object() || typeName.empty()) {
          cctx.Error("a component needs a \"type\"");
          continue;
        }
        for (auto it = c.begin(); it != c.end(); ++it)
          if (it.key() != "type" && it.key() != "enabled" && it.key() != "fields")
            cctx.Error("unknown key '" + it.key() + "' for a component");
        const TypeInfo* type = TypeRegistry::Find(typeName);
        if (!type || type->kind != TypeKind::Component) {
          cctx.Error(type ? "'" + typeName + "' is a data asset type, not a component"
                          : "unknown component type '" + typeName + "'");
          continue;
        }
        if (!type->makeComponent) {
          cctx.Error("'" + typeName + "' is abstract and cannot be placed");
          continue;
        }
        std::unique_ptr<Component> made = type->makeComponent();
        if (dynamic_cast<Transform*>(made.get())) {
          cctx.Error("'" + typeName + "' is a transform kind: name it in the object's \"transform\"");
          continue;
        }
        Component* comp = construction_.AddComponent(go, std::move(made));
        // Read now and not in Finish, so the flag is already set when Activate runs. On a
        // component that is not a Behaviour the value is checked but has no effect.
        if (auto en = c.find("enabled"); en != c.end()) {
          bool enabled = true;
          ReadContext::FieldScope f(cctx, "enabled");
          if (ReadValue(*en, enabled, cctx))
            if (auto* b = dynamic_cast<Behaviour*>(comp)) b->set_enabled(enabled);
        }
        errors_ += cctx.errors;
        // Only a pointer to the fields is queued. Reading waits for Finish because a reference may
        // name an object that comes later in the tree.
        if (auto fields = c.find("fields"); fields != c.end())
          pending_.push_back({comp, type, &*fields, scope, file, myPath});
      }
    }
  }
  errors_ += ctx.errors;

  if (auto kids = j.find("children"); kids != j.end()) {
    if (!kids->is_array()) {
      ReadContext kctx = ctx;
      ReadContext::FieldScope f(kctx, "children");
      kctx.Error("expected an array of objects, got " + JsonKind(*kids));
      ++errors_;
    } else {
      for (const Json& child : *kids) {
        // Labels the child in messages: an unnamed instance of template "Crate" below "Room" shows
        // as "Room/Crate", and a child that is not an object as "Room/?".
        std::string childName = child.is_object() ? NameForPath(child, "name", "GameObject") : "?";
        if (child.is_object() && child.contains("template") && !child.contains("name"))
          childName = child["template"].is_string() ? child["template"].get<std::string>() : "?";
        BuildObject(child, go, scene, scope, myPath + "/" + childName, file);
      }
    }
  }
  return go;
}

// Builds a fresh copy of the template, then lays the instance's own keys over it. The copy must
// exist first, because the name, placement and overrides all change what the template made.
GameObject* ObjectBuilder::BuildInstance(const Json& j, GameObject* parent, Scene* scene, ObjectScope* scope,
                                         const std::string& path, const std::string& file) {
  ReadContext ctx;
  ctx.file = file;
  ctx.object = path;
  ctx.scope = scope;
  std::string tplName;
  {
    ReadContext::FieldScope f(ctx, "template");
    if (!ReadValue(j["template"], tplName, ctx)) {
      ++errors_;
      return nullptr;
    }
  }
  ContentDatabase* db = ContentDatabase::Current();
  // No current database, a failed load and an asset that is not a template all end in the same
  // error.
  Template* tpl = db ? dynamic_cast<Template*>(db->Load(tplName)) : nullptr;
  if (!tpl) {
    ctx.Error("no template named '" + tplName + "'");
    ++errors_;
    return nullptr;
  }
  // "transform", "components" and "children" are absent on purpose of the format: an instance
  // changes its template's components only through "overrides".
  static const std::set<std::string> known = {"template", "name", "active", "tag", "layer",
                                              "position", "rotation", "scale", "overrides"};
  for (auto it = j.begin(); it != j.end(); ++it)
    if (!known.count(it.key())) {
      ReadContext::FieldScope f(ctx, it.key());
      ctx.Error("unknown key for a template instance");
    }
  GameObject* go = BuildTemplate(*tpl, parent ? parent->transform() : nullptr, scene);
  if (!go) {
    ++errors_;
    return nullptr;
  }
  if (auto it = j.find("name"); it != j.end()) {
    std::string name;
    ReadContext::FieldScope f(ctx, "name");
    if (ReadValue(*it, name, ctx)) go->set_name(name);
  }
  // Entered after the rename, so the surrounding tree finds the copy by its final name. The copy's
  // own scope keeps the template's name for it, so references inside the template still resolve.
  if (!parent) scope->push_back({go->name(), go});
  ReadPlacement(j, go, ctx);

  // Overrides: [{"component": "Child/Path:Type", "fields": {...}}], paths below the copy's root.
  if (auto ov = j.find("overrides"); ov != j.end()) {
    ReadContext::FieldScope f(ctx, "overrides");
    if (!ov->is_array()) {
      ctx.Error("expected an array, got " + JsonKind(*ov));
    } else {
      for (const Json& o : *ov) {
        if (!o.is_object() || !o.contains("component") || !o["component"].is_string()) {
          ctx.Error("an override needs \"component\": \"Path:Type\" and \"fields\"");
          continue;
        }
        std::string spec = o["component"].get<std::string>();
        // Split at the last colon: "Arm/Hand:Light" gives path "Arm/Hand" and type "Light".
        // Without a colon, or with the path ".", the target is the copy's root.
        auto colon = spec.rfind(':');
        std::string objPath = colon == std::string::npos ? std::string() : spec.substr(0, colon);
        std::string typeName = colon == std::string::npos ? spec : spec.substr(colon + 1);
        GameObject* target = go;
        if (!objPath.empty() && objPath != ".") {
          Transform* t = go->transform()->Find(objPath);
          target = t ? t->gameObject() : nullptr;
        }
        const TypeInfo* type = TypeRegistry::Find(typeName);
        Object* comp = target && type ? detail::FindComponentOfType(target, type) : nullptr;
        if (!comp) {
          ctx.Error("override target '" + spec + "' not found in template '" + tplName + "'");
          continue;
        }
        // value() returns a temporary, so the fields are stored on the heap, where their address
        // stays fixed while keep_ grows. Missing "fields" becomes an empty object.
        keep_.push_back(std::make_unique<Json>(o.value("fields", Json::object())));
        // Queued after the template's own fields, so the override is applied later and wins. It
        // carries the outer scope: references in an override name objects of the tree that holds
        // the instance, not of the template.
        pending_.push_back({static_cast<Component*>(comp), type, keep_.back().get(), scope, file,
                            path + (objPath.empty() ? "" : "/" + objPath)});
      }
    }
  }
  errors_ += ctx.errors;
  return go;
}

GameObject* ObjectBuilder::BuildTemplate(const Template& tpl, Transform* parent, Scene* scene) {
  // Catches indirect cycles too: if A holds B and B holds A, building_ is A, B when A comes up
  // again. Two sibling copies of one template are fine, since the first has been popped by then.
  if (std::find(building_.begin(), building_.end(), &tpl) != building_.end()) {
    ReadContext ctx;
    ctx.file = tpl.file();
    ctx.object = tpl.name();
    ctx.Error("template '" + tpl.name() + "' contains an instance of itself; the inner copy is left out");
    ++errors_;
    return nullptr;
  }
  building_.push_back(&tpl);
  // Pops on each way out, exceptions included; a leftover entry would make later copies look like
  // cycles.
  struct Pop {
    std::vector<const Template*>& v;
    ~Pop() { v.pop_back(); }
  } pop{building_};
  // Each copy gets its own scope, so its references stay within that copy. Queued fields keep the
  // scope's address, hence the separate allocation and the lifetime beyond this call.
  scopes_.push_back(std::make_unique<ObjectScope>());
  ObjectScope* scope = scopes_.back().get();
  const Json& root = tpl.root();
  std::string name = NameForPath(root, "name", tpl.name());
  GameObject* parentGo = parent ? parent->gameObject() : nullptr;
  GameObject* go = BuildObject(root, parentGo, scene, scope, name, tpl.file());
  // With a parent, BuildObject did not register the root, so it is done here. Without one it
  // already did.
  if (go && parentGo) scope->push_back({name, go});
  return go;
}

void ObjectBuilder::BuildScene(const Json& sceneFile, Scene* scene) {
  scopes_.push_back(std::make_unique<ObjectScope>());
  // One scope serves the whole scene, so an object may refer to a root listed after it.
  ObjectScope* scope = scopes_.back().get();
  ReadContext ctx;
  ctx.file = file_;
  if (!sceneFile.is_object()) {
    ctx.Error("a scene file must be an object with \"objects\"");
    ++errors_;
    return;
  }
  for (auto it = sceneFile.begin(); it != sceneFile.end(); ++it)
    if (it.key() != "objects") {
      ctx.Error("unknown key '" + it.key() + "' in a scene file");
      ++errors_;
    }
  auto objects = sceneFile.find("objects");
  if (objects == sceneFile.end() || !objects->is_array()) {
    ctx.Error("a scene file needs an \"objects\" array");
    ++errors_;
    return;
  }
  for (const Json& o : *objects) {
    std::string name = NameForPath(o, "name", std::string());
    if (name.empty() && o.is_object() && o.contains("template") && o["template"].is_string())
      name = o["template"].get<std::string>();
    BuildObject(o, nullptr, scene, scope, name, file_);
  }
}

// Must follow the build calls. The count it returns covers the builder's whole life and is not
// reset.
int ObjectBuilder::Finish() {
  for (auto& p : pending_) {
    // Applying earlier fields may run code that destroys a component still in the queue.
    if (!p.component->IsAlive()) continue;
    ReadContext ctx;
    ctx.file = p.file;
    ctx.object = p.objectPath;
    ctx.component = p.type->name;
    ctx.scope = p.scope;
    p.type->ApplyFields(p.component, *p.fields, ctx);
    errors_ += ctx.errors;
  }
  // Emptied before activation, so a second call does not apply the same fields again.
  pending_.clear();
  construction_.Activate();
  return errors_;
}

}  // namespace Engine
