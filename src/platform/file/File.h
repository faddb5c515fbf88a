#pragma once
// Whole-file helpers that every save goes through. Failures are reported with a warning
// that names the path and the cause, and a safe result (nullopt or false); nothing throws.
// Any thread may call them, but two writers of the same path must not overlap.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class File {
 public:
  // The whole content of a regular file. A missing file is nullopt without a log line
  // (callers probe for optional files); any other failure warns.
  [[nodiscard]] static std::optional<std::string> ReadAll(const std::filesystem::path& path);

  // Replaces the file with exactly `bytes`: writes a temporary file beside it, syncs it to
  // disk and renames it over the target, so a reader or a crash sees the old or the new
  // content, never a mix. The folder must exist. On failure the target is untouched and
  // the temporary file is gone.
  [[nodiscard]] static bool WriteAtomic(const std::filesystem::path& path, std::string_view bytes);

  static bool Exists(const std::filesystem::path& path);

  // Creates the folder and its missing parents; true if it exists as a folder afterwards.
  static bool CreateDirectories(const std::filesystem::path& path);

  // Renames a file that cannot be used to "<name>.corrupt-<n>" in the same folder, with the
  // smallest n not taken, so earlier casualties are kept. Logs one warning naming both paths
  // and `reason`. Returns the new path, or nullopt (with a warning) if it could not move it.
  static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path,
                                                        std::string_view reason);
};

}  // namespace Engine
