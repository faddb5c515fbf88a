#pragma once
// PNG files of captured frames (screenshots, reference images): 8-bit RGBA, top row first.
// Failures are logged with the file's name; nothing is thrown.
#include <filesystem>
#include <optional>

#include "platform/render/Image.h"

namespace Engine::Gl {

class PngFile {
 public:
  // Writes through a temporary file in the same folder, so a failed write leaves no torn PNG.
  static bool Write(const Image& image, const std::filesystem::path& file);
  // Nothing when the file is missing or is not an image.
  static std::optional<Image> Read(const std::filesystem::path& file);
};

}  // namespace Engine::Gl
