/*
 * Does the file work behind the SaveData and LoadData templates: builds paths, reads and writes
 * bytes, and deals with unusable files. ReadBytes and SetAside record paths that must not be
 * replaced, and WriteBytes consults that record before it touches the disk.
 */
#include "core/binarydata/SaveLoadOperation.h"

#include <set>

#include "platform/file/DataFolder.h"
#include "platform/file/File.h"
#include "platform/log/Log.h"

namespace com::brenhal::core {
namespace {

// Files that were unusable and could not be moved aside: saving over them would lose the
// only copy of the player's data.
std::set<std::filesystem::path>& KeptFiles() {
  static std::set<std::filesystem::path> files;
  return files;
}

}  // namespace

// The dot is added here, so the extension is passed without one.
std::filesystem::path SaveLoadOperation::PathOf(const std::string& fileName, const std::string& extension) {
  return Engine::DataFolder::Path() / (fileName + "." + extension);
}

void SaveLoadOperation::Reset() { KeptFiles().clear(); }

bool SaveLoadOperation::WriteBytes(const std::string& bytes, const std::filesystem::path& path) {
  Engine::Log::Info("SavedFile : " + path.string());
  // Paths match because saves and loads both build them with PathOf.
  if (KeptFiles().count(path) != 0) {
    Engine::Log::Error("Not saving over " + path.string() +
                       ": it could not be read or moved aside earlier in this run, and is kept as it is");
    return false;
  }
  if (!path.parent_path().empty() && !Engine::File::CreateDirectories(path.parent_path())) return false;
  return Engine::File::WriteAtomic(path, bytes);
}

std::optional<std::string> SaveLoadOperation::ReadBytes(const std::filesystem::path& path) {
  // A missing file is not recorded as kept, so a later save may create it.
  if (!Engine::File::Exists(path)) return std::nullopt;
  std::optional<std::string> bytes = Engine::File::ReadAll(path);
  if (!bytes) {
    Engine::Log::Error("The save file " + path.string() + " cannot be read; it is kept as it is and not saved over");
    KeptFiles().insert(path);
  }
  return bytes;
}

void SaveLoadOperation::SetAside(const std::filesystem::path& path, const std::string& reason) {
  std::optional<std::filesystem::path> aside = Engine::File::MoveAside(path, "unreadable save file");
  if (aside) {
    Engine::Log::Error("The save file " + path.string() + " is corrupt (" + reason + "); it is kept as " +
                       aside->string() + " and the data starts empty");
  } else {
    Engine::Log::Error("The save file " + path.string() + " is corrupt (" + reason +
                       ") and cannot be moved aside; it is kept as it is and not saved over");
    // Only a failed move records the path; after a successful one the name is free for a new save.
    KeptFiles().insert(path);
  }
}

}  // namespace com::brenhal::core
