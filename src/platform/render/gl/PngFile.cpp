/*
 * Saves an RGBA image by encoding it beside its target and renaming it into place, and loads one
 * by decoding to four channels whatever the file holds.
 */
#include "platform/render/gl/PngFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>
#include <system_error>

#include "platform/log/Log.h"

namespace Engine::Gl {

bool PngFile::Write(const Image& image, const std::filesystem::path& file) {
  // The encoder reads width * height * 4 bytes through a bare pointer, so a shorter buffer would
  // be overrun: 2x3 pixels need exactly 24. A negative size wraps here, but the sign tests reject
  // it first.
  const std::size_t bytes = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
  if (image.width <= 0 || image.height <= 0 || image.rgba.size() != bytes) {
    Log::Error("PNG : " + file.string() + " not written: the image is " + std::to_string(image.width) + "x" +
               std::to_string(image.height) + " with " + std::to_string(image.rgba.size()) + " bytes");
    return false;
  }
  std::filesystem::path temporary = file;
  temporary += ".part";
  if (!stbi_write_png(temporary.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
    Log::Error("PNG : " + file.string() + " cannot be written (is the folder there and writable?)");
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return false;
  }
  std::error_code ec;
  // The target's old content stays until the finished file replaces it.
  std::filesystem::rename(temporary, file, ec);
  if (ec) {
    Log::Error("PNG : " + file.string() + " cannot be written: " + ec.message());
    std::filesystem::remove(temporary, ec);
    return false;
  }
  return true;
}

std::optional<Image> PngFile::Read(const std::filesystem::path& file) {
  int w = 0, h = 0, channels = 0;
  // The final 4 forces RGBA output; channels only receives the file's own count.
  stbi_uc* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
  if (!pixels) {
    Log::Error("PNG : " + file.string() + " cannot be read: " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown"));
    return std::nullopt;
  }
  Image image;
  image.width = w;
  image.height = h;
  image.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  stbi_image_free(pixels);
  return image;
}

}  // namespace Engine::Gl
