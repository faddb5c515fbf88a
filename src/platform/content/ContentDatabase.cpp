/*
 * Finds content files by name, loads them once and builds object copies from templates. The
 * constructor indexes data and template files and reads build.json; an indexed file is parsed on
 * its first Load, which records the outcome in loaded_ or failed_. LoadAssetForReference leads
 * back into Load for assets named by other content, so loads can nest. Instantiate takes a
 * Template and builds a new object from it through ObjectBuilder.
 */
#include "platform/content/ContentDatabase.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/content/JsonText.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/content/Template.h"
#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/object/World.h"

namespace Engine {

namespace fs = std::filesystem;

// A missing root leaves the index, build list and layer names empty, so a later Load finds no
// name.
ContentDatabase::ContentDatabase(fs::path root) : root_(std::move(root)) {
  std::error_code ec;
  if (!fs::is_directory(root_, ec)) {
    Log::Error("Content folder '" + root_.string() + "' does not exist; starting with no content");
    return;
  }
  for (const char* folder : {"data", "templates"}) {
    const bool isTemplate = std::string(folder) == "templates";
    fs::path dir = root_ / folder;
    if (!fs::is_directory(dir, ec)) continue;
    for (auto it = fs::recursive_directory_iterator(dir, ec); it != fs::recursive_directory_iterator(); it.increment(ec)) {
      if (ec) break;
      if (!it->is_regular_file() || it->path().extension() != ".json") continue;
      // The file stem alone is the key: subfolders do not count, and both folders share one set of
      // names. With data/props/Door.json and templates/Door.json, data is walked first, so Door is
      // the data asset and the template is ignored.
      std::string name = it->path().stem().string();
      if (auto existing = index_.find(name); existing != index_.end()) {
        Log::Error(Shown(it->path()) + ": the name '" + name + "' is already used by " +
                   Shown(existing->second.path) + "; this file is ignored");
        continue;
      }
      index_[name] = {it->path(), isTemplate};
    }
  }
  fs::path build = root_ / "build.json";
  if (auto j = ReadJsonFile(build, Shown(build))) {
    if (j->is_object() && j->contains("scenes") && (*j)["scenes"].is_array()) {
      for (auto& s : (*j)["scenes"]) {
        if (s.is_string()) buildScenes_.push_back(s.get<std::string>());
        else Log::Error(Shown(build) + ": field 'scenes': every entry must be a scene name");
      }
    } else {
      Log::Error(Shown(build) + ": expected {\"scenes\": [\"Boot\", ...]}");
    }
    if (j->is_object() && j->contains("layers")) ReadLayerNames((*j)["layers"], Shown(build));
  }
}

void ContentDatabase::ReadLayerNames(const Json& layers, const std::string& shown) {
  if (!layers.is_array()) {
    Log::Error(shown + ": field 'layers': expected an array of layer names; the built-in names stay");
    return;
  }
  std::vector<std::string> names;
  for (const Json& name : layers) {
    // The check comes before adding, so a list of exactly kCount names gives no error.
    if (names.size() == LayerTable::kCount) {
      Log::Error(shown + ": field 'layers': there are only " + std::to_string(LayerTable::kCount) +
                 " layers; the names after the last one are ignored");
      break;
    }
    const bool taken = name.is_string() && !name.get<std::string>().empty() &&
                       std::find(names.begin(), names.end(), name.get<std::string>()) != names.end();
    if (!name.is_string() || taken) {
      Log::Error(shown + ": field 'layers': entry " + std::to_string(names.size()) +
                 (taken ? " repeats the name '" + name.get<std::string>() + "'" : " must be a name (a string)") +
                 "; that layer is left unnamed");
      // The blank keeps later names at their own index: in ["Ground", 7, "Water"], Water stays
      // layer 2.
      names.emplace_back();
      continue;
    }
    names.push_back(name.get<std::string>());
  }
  // Set only for an array, so a rejected value leaves the optional empty. An empty array still
  // sets it, to a list with no names.
  layerNames_ = std::move(names);
}

ContentDatabase::~ContentDatabase() = default;

std::string ContentDatabase::Shown(const fs::path& path) const {
  // Every path the database names lies under its root: shown by string operations alone, as
  // this runs on every scene read. Only a path from elsewhere asks the file system.
  const fs::path base = root_.parent_path();
  // With root /game/assets the base is /game, and a file shows as assets/data/Door.json.
  fs::path rel = path.lexically_normal().lexically_relative(base.lexically_normal());
  if (!rel.empty() && *rel.begin() != "..") return rel.string();
  std::error_code ec;
  rel = fs::relative(path, base, ec);
  return ec || rel.empty() ? path.string() : rel.string();
}

std::optional<Json> ContentDatabase::ReadJsonFile(const fs::path& path, const std::string& shownName) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error(shownName + ": file not found");
    return std::nullopt;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  return JsonText::Parse(buffer.str(), shownName);
}

// A scene listed twice gives its first index; -1 means it is not in the build list.
int ContentDatabase::BuildIndexOf(const std::string& sceneName) const {
  for (std::size_t i = 0; i < buildScenes_.size(); ++i)
    if (buildScenes_[i] == sceneName) return static_cast<int>(i);
  return -1;
}

fs::path ContentDatabase::ScenePath(const std::string& sceneName) const {
  return root_ / "scenes" / (sceneName + ".json");
}

DataAsset* ContentDatabase::Load(const std::string& name) {
  if (auto it = loaded_.find(name); it != loaded_.end()) return it->second.get();
  // A name that failed before returns null at once, with no second read and no repeated log line.
  if (failed_.count(name)) return nullptr;
  auto entry = index_.find(name);
  if (entry == index_.end()) {
    Log::Error("Resources: no data asset or template named '" + name + "' under " + root_.string());
    failed_.insert(name);
    return nullptr;
  }
  const std::string shown = Shown(entry->second.path);
  auto j = ReadJsonFile(entry->second.path, shown);
  if (!j) {
    failed_.insert(name);
    return nullptr;
  }
  if (entry->second.isTemplate) {
    if (!j->is_object() || !j->contains("root") || !(*j)["root"].is_object()) {
      Log::Error(shown + ": a template file must be {\"root\": {...object...}}");
      failed_.insert(name);
      return nullptr;
    }
    // No object is built here: the root JSON goes into the Template, and BuildCopy makes an object
    // from it on each Instantiate.
    auto tpl = std::make_unique<Template>(shown, (*j)["root"]);
    tpl->set_name(name);
    DataAsset* raw = tpl.get();
    loaded_[name] = std::move(tpl);
    return raw;
  }
  ReadContext ctx;
  ctx.file = shown;
  ctx.object = name;
  if (!j->is_object() || !j->contains("type") || !(*j)["type"].is_string()) {
    ctx.Error("a data asset file must be {\"type\": \"TypeName\", \"fields\": {...}}");
    failed_.insert(name);
    return nullptr;
  }
  for (auto it = j->begin(); it != j->end(); ++it)
    if (it.key() != "type" && it.key() != "fields") ctx.Error("unknown key '" + it.key() + "'");
  const std::string typeName = (*j)["type"].get<std::string>();
  const TypeInfo* type = TypeRegistry::Find(typeName);
  if (!type || type->kind != TypeKind::DataAsset || !type->makeAsset) {
    ctx.Error(!type ? "unknown data asset type '" + typeName + "'"
                    : "'" + typeName + "' is not a concrete data asset type");
    failed_.insert(name);
    return nullptr;
  }
  auto asset = type->makeAsset();
  asset->set_name(name);
  DataAsset* raw = asset.get();
  // Cached before its fields are read, so that assets may refer to each other in a cycle.
  loaded_[name] = std::move(asset);
  // Fields are optional, and errors reported while reading them do not undo the load: the asset
  // stays in loaded_.
  if (auto f = j->find("fields"); f != j->end()) type->ApplyFields(raw, *f, ctx);
  // In a cycle where A refers to B and B back to A, loading A runs B's OnAssetLoaded first, while
  // A's fields are still being read. Code there cannot count on a referenced asset being complete.
  raw->OnAssetLoaded();
  return raw;
}

void Resources::WrongType(const std::string& name) {
  Log::Error("Resources: '" + name + "' is not of the requested type");
}

namespace detail {
Object* LoadAssetForReference(const std::string& name, ReadContext& ctx) {
  ContentDatabase* db = ContentDatabase::Current();
  // Checking Has first reports a wrong name through the referring content's context, and keeps
  // Load from logging it and adding it to failed_.
  if (!db || !db->Has(name)) {
    ctx.Error("dangling reference: no asset or template named '" + name + "'");
    return nullptr;
  }
  DataAsset* a = db->Load(name);
  if (!a) ctx.Error("asset '" + name + "' could not be loaded");
  return a;
}
}  // namespace detail

namespace {
// Builds the copy; a given position and rotation are set before creation runs, so that
// creation sees the final placement.
GameObject* BuildCopy(const Template* original, Transform* parent, const Vector3* position, const Quaternion* rotation) {
  if (!original) {
    Log::Error("Instantiate: the template is null");
    return nullptr;
  }
  World* w = World::Current();
  // A child is built in its parent's scene and a copy without a parent in the active one; a new
  // scene is made if that gives none.
  Scene* scene = parent ? parent->gameObject()->scene() : w->activeScene();
  if (!scene) scene = w->CreateScene("Untitled", -1);
  ObjectBuilder builder(original->file());
  GameObject* go = builder.BuildTemplate(*original, parent, scene);
  if (go && position) go->transform()->set_position(*position);
  if (go && rotation) go->transform()->set_rotation(*rotation);
  // Finish has to stay after the placement, since creation runs in it.
  builder.Finish();
  return go;
}
}  // namespace

// Null placement pointers keep the position and rotation that building the template gave.
GameObject* Instantiate(const Template* original, Transform* parent) {
  return BuildCopy(original, parent, nullptr, nullptr);
}

GameObject* Instantiate(const Template* original, Vector3 position, Quaternion rotation, Transform* parent) {
  return BuildCopy(original, parent, &position, &rotation);
}

}  // namespace Engine
