#pragma once
// Saving painted textures: name + ".jpg" in the persistent data folder, written through a
// temporary file and a rename, so a crash leaves the old file or the new one. A name that
// would leave the folder (empty, a path separator, "..", an absolute path) is refused with
// an error line. Static; main thread.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/texture/Texture2D.h"

namespace com::brenhal::toolset::texture_painting {

class PaintingUtility {
 public:
  // Encodes the texture as JPEG and replaces the file; false (logged) when the name is
  // refused, the texture is null or the file cannot be written.
  static bool SaveTexture(const Engine::Texture2D* texture2D, const std::string& name);
  // The picture saved under `name` as a new texture; null (logged) when the name is refused
  // or there is no readable picture.
  static std::shared_ptr<Engine::Texture2D> LoadTexture(const std::string& name);
  // Where `name` is kept, or nothing (logged, naming `caller`) when the name is refused.
  static std::optional<std::filesystem::path> PathFor(const std::string& name, const char* caller);
};

}  // namespace com::brenhal::toolset::texture_painting
