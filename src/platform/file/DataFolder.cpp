/*
 * Picks the data folder from the override, the XDG variable, the home folder or the temporary
 * folder, in that order, and creates it. Resolve does not store its result: the process-wide path
 * that Path returns changes only through Set, so the caller has to pass the folder on.
 */
#include "platform/file/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/file/File.h"
#include "platform/log/Log.h"

namespace Engine {
namespace {

std::filesystem::path& Current() {
  static std::filesystem::path path;
  return path;
}

// An unset or empty HOME falls back to the user's entry in the password database; an empty result
// means neither named a folder.
std::filesystem::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir && *entry->pw_dir)
    return entry->pw_dir;
  return {};
}

std::filesystem::path DefaultFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // The XDG rules say a relative value is invalid and must be ignored.
  if (xdg && *xdg && std::filesystem::path(xdg).is_absolute())
    return std::filesystem::path(xdg) / DataFolder::kAppFolderName;
  std::filesystem::path home = HomeFolder();
  if (home.empty()) {
    std::filesystem::path fallback =
        std::filesystem::temp_directory_path() / DataFolder::kAppFolderName;
    Log::Warning("No home folder is known (HOME is not set); using " + fallback.string() +
                 " as the data folder; pass --data-dir to choose one");
    return fallback;
  }
  return home / ".local" / "share" / DataFolder::kAppFolderName;
}

}  // namespace

std::filesystem::path DataFolder::Resolve(const std::optional<std::string>& overrideDir) {
  std::filesystem::path folder;
  if (overrideDir && !overrideDir->empty()) {
    std::error_code ec;
    // Made absolute so that a later change of working directory does not move the folder.
    folder = std::filesystem::absolute(*overrideDir, ec).lexically_normal();
    if (ec) folder = *overrideDir;
    // A trailing slash leaves an empty last component, so "/tmp/data/" becomes "/tmp/data"; the
    // root "/" has no relative part and stays as it is.
    if (!folder.has_filename() && folder.has_relative_path()) folder = folder.parent_path();
  } else {
    if (overrideDir) Log::Warning("The data folder given is empty; using the default one");
    folder = DefaultFolder();
  }
  if (!File::CreateDirectories(folder))
    Log::Error("The data folder " + folder.string() +
               " cannot be created; preferences and saves will not be kept");
  return folder;
}

void DataFolder::Set(std::filesystem::path path) { Current() = std::move(path); }

const std::filesystem::path& DataFolder::Path() { return Current(); }

}  // namespace Engine
