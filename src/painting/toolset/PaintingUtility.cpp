/*
 * Saves textures as JPEG files and loads them back by name. Both directions ask PathFor for the
 * path first, so the rules for names and the need for a data folder hold for reading as well as
 * writing. Refusals come back as false or null.
 */
#include "painting/toolset/PaintingUtility.h"

#include <string_view>

#include "platform/file/DataFolder.h"
#include "platform/file/File.h"
#include "platform/log/Log.h"
#include "platform/texture/TextureContent.h"

namespace com::brenhal::toolset::texture_painting {

std::optional<std::filesystem::path> PaintingUtility::PathFor(const std::string& name, const char* caller) {
  // Both kinds of slash are refused on every platform, and ".." anywhere, so "a..b" fails too. A
  // NUL is refused because system calls would end the path there.
  const bool leaves = name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
                      name.find("..") != std::string::npos || name.find('\0') != std::string::npos ||
                      std::filesystem::path(name).is_absolute();
  if (leaves) {
    Engine::Log::Error(std::string(caller) + ": the texture name '" + name +
                       "' is refused: it must be a plain file name inside the data folder");
    return std::nullopt;
  }
  const std::filesystem::path& folder = Engine::DataFolder::Path();
  if (folder.empty()) {
    Engine::Log::Error(std::string(caller) + ": no data folder is set; '" + name + "' is not saved");
    return std::nullopt;
  }
  // The ending is added to whatever is given: "x.jpg" is kept as "x.jpg.jpg".
  return folder / (name + ".jpg");
}

bool PaintingUtility::SaveTexture(const Engine::Texture2D* texture2D, const std::string& name) {
  const auto path = PathFor(name, "PaintingUtility.SaveTexture");
  if (!path) return false;
  if (!texture2D) {
    Engine::Log::Error("PaintingUtility.SaveTexture: no texture to save as '" + name + "'");
    return false;
  }
  // Encoding ends before the file is touched, so an empty result leaves an earlier picture in
  // place.
  const std::vector<unsigned char> bytes = texture2D->EncodeToJPG();
  if (bytes.empty()) return false;
  if (!Engine::File::WriteAtomic(*path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) {
    Engine::Log::Error("PaintingUtility.SaveTexture: '" + path->string() + "' cannot be written");
    return false;
  }
  return true;
}

std::shared_ptr<Engine::Texture2D> PaintingUtility::LoadTexture(const std::string& name) {
  const auto path = PathFor(name, "PaintingUtility.LoadTexture");
  if (!path) return nullptr;
  return Engine::LoadTextureFile(*path);
}

}  // namespace com::brenhal::toolset::texture_painting
