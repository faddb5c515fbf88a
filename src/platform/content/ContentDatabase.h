#pragma once
// The content root (assets/): the build list, the index of named data assets and templates,
// and the cache of those already loaded. Resources::Load<T>(name) is the game's way in.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/content/DataAsset.h"
#include "platform/context/Context.h"
#include "platform/content/ReadContext.h"

namespace Engine {

class ContentDatabase {
 public:
  // Indexes root/data/**.json and root/templates/**.json and reads root/build.json (the
  // build list, and the names of the layers).
  explicit ContentDatabase(std::filesystem::path root);
  ~ContentDatabase();

  // The current context's content, or null.
  static ContentDatabase* Current() {
    const Context* c = Context::Current();
    return c ? c->content : nullptr;
  }

  const std::filesystem::path& root() const { return root_; }
  const std::vector<std::string>& buildScenes() const { return buildScenes_; }
  // The layer names build.json gives (bad entries left unnamed), or none: the world's
  // table keeps its built-in names.
  const std::optional<std::vector<std::string>>& layerNames() const { return layerNames_; }
  int BuildIndexOf(const std::string& sceneName) const;
  std::filesystem::path ScenePath(const std::string& sceneName) const;

  // Loads (once) the named data asset or template; null with a log line if it is missing
  // or broken. The same name always gives the same object.
  [[nodiscard]] DataAsset* Load(const std::string& name);
  bool Has(const std::string& name) const { return index_.count(name) > 0; }

  // Parses a content file; errors name the file. Nullopt on failure.
  [[nodiscard]] static std::optional<Json> ReadJsonFile(const std::filesystem::path& path, const std::string& shownName);
  std::string Shown(const std::filesystem::path& path) const;

 private:
  void ReadLayerNames(const Json& layers, const std::string& shown);
  std::optional<std::vector<std::string>> layerNames_;
  std::filesystem::path root_;
  std::vector<std::string> buildScenes_;
  struct Entry {
    std::filesystem::path path;
    bool isTemplate;
  };
  std::map<std::string, Entry> index_;
  std::map<std::string, std::unique_ptr<DataAsset>> loaded_;
  std::set<std::string> failed_;  // names that could not be loaded: not read again
};

class Resources {
 public:
  template <typename T>
  [[nodiscard]] static T* Load(const std::string& name) {
    ContentDatabase* db = ContentDatabase::Current();
    if (!db) return nullptr;
    DataAsset* a = db->Load(name);
    if (!a) return nullptr;
    T* typed = dynamic_cast<T*>(a);
    if (!typed) WrongType(name);
    return typed;
  }

 private:
  static void WrongType(const std::string& name);
};

}  // namespace Engine
