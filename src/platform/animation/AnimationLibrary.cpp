/*
 * Loads clips and controllers from JSON files by name and keeps them as long as the library lives,
 * in one cache per kind. Both kinds go through LoadOnce, which asks the cache, then the set of
 * failed names, and only then the disk; AddNamed puts objects made in code into the same caches.
 * The controller reader is handed the library itself, so it can ask for clips while its own load
 * is under way. Nothing here replaces or removes a cached object, so the pointers handed out stay
 * valid until the library goes.
 */
#include "platform/animation/AnimationLibrary.h"

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"
#include "platform/content/ContentDatabase.h"
#include "platform/log/Log.h"

namespace Engine {

// Defined here because the unique_ptr members need the complete clip and controller types to
// destroy them, and the header only declares those.
AnimationLibrary::AnimationLibrary() = default;
AnimationLibrary::~AnimationLibrary() = default;

namespace {

// A content name is a file name: letters, digits, '_', '-', '.', ' ', not starting with '.',
// so that no name reaches outside its folder.
bool IsPlainName(const std::string& name) {
  if (name.empty() || name.front() == '.' || name.size() > 200) return false;
  for (char ch : name) {
    const bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' ||
                    ch == '-' || ch == '.' || ch == ' ';
    if (!ok) return false;
  }
  return true;
}

// Loads name from folder once: the cache, the failures already reported, else the file.
template <typename T, typename Make>
T* LoadOnce(std::map<std::string, std::unique_ptr<T>>& cache, std::set<std::string>& failed, const char* kind,
            const std::string& name, const std::filesystem::path& file, Make make) {
  if (auto it = cache.find(name); it != cache.end()) return it->second.get();
  // A failed name is not read again, so a file put right later goes unnoticed by this library.
  // Adding an object under that name clears the mark.
  if (failed.count(name)) return nullptr;
  failed.insert(name);  // until it loads: a controller naming itself as a clip cannot recurse
  if (!IsPlainName(name)) {
    Log::Error(std::string("animation ") + kind + " '" + name + "': not a valid content name");
    return nullptr;
  }
  if (file.empty() || !std::filesystem::is_regular_file(file)) {
    Log::Error(std::string("animation ") + kind + " '" + name + "' not found" +
               (file.empty() ? std::string(" (no content root)") : " at " + file.generic_string()));
    return nullptr;
  }
  const std::string shown = file.parent_path().filename().generic_string() + "/" + file.filename().generic_string();
  std::optional<Json> j = ContentDatabase::ReadJsonFile(file, shown);
  if (!j) return nullptr;
  ReadContext ctx;
  ctx.file = shown;
  ctx.object = name;
  std::unique_ptr<T> made = make(*j, ctx);
  if (!made) return nullptr;
  failed.erase(name);
  // Moving the pointer does not move the object, so later lookups give this same address.
  return (cache[name] = std::move(made)).get();
}

// Keeps made under its name, unless the name is taken: then it is kept aside (still owned).
template <typename T>
const T* AddNamed(std::map<std::string, std::unique_ptr<T>>& cache, std::vector<std::unique_ptr<T>>& aside,
                  std::set<std::string>& failed, const char* kind, std::unique_ptr<T> made) {
  // Pointer and name are taken first, because made is empty after the move.
  const T* given = made.get();
  const std::string name = made->name();
  if (cache.count(name)) {
    Log::Error(std::string(kind) + " '" + name + "' exists already; the new one is not found by name");
    aside.push_back(std::move(made));
  } else {
    // A name has a cached object or a failure mark, not both.
    failed.erase(name);
    cache[name] = std::move(made);
  }
  return given;
}

}  // namespace

std::filesystem::path AnimationLibrary::FileOf(const char* folder, const std::string& name) const {
  // A root that was set wins; otherwise the current database is asked on each call. The empty path
  // tells LoadOnce that there is no content root.
  std::filesystem::path root = root_;
  if (root.empty())
    if (const ContentDatabase* db = ContentDatabase::Current()) root = db->root();
  if (root.empty()) return {};
  return root / folder / (name + ".json");
}

const AnimationClip* AnimationLibrary::Clip(const std::string& name) {
  return LoadOnce(clips_, failedClips_, "clip", name, FileOf("clips", name),
                  [&](const Json& j, ReadContext& ctx) { return AnimationClip::FromJson(j, name, ctx); });
}

const AnimatorController* AnimationLibrary::Controller(const std::string& name) {
  return LoadOnce(controllers_, failedControllers_, "controller", name, FileOf("animators", name),
                  [&](const Json& j, ReadContext& ctx) { return AnimatorController::FromJson(j, name, *this, ctx); });
}

const AnimationClip* AnimationLibrary::Add(std::unique_ptr<AnimationClip> clip) {
  return AddNamed(clips_, extraClips_, failedClips_, "animation clip", std::move(clip));
}

const AnimatorController* AnimationLibrary::Add(std::unique_ptr<AnimatorController> controller) {
  return AddNamed(controllers_, extraControllers_, failedControllers_, "animator controller", std::move(controller));
}

}  // namespace Engine
